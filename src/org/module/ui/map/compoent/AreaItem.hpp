#pragma once
#include <memory>

#include "game/data/vo/AreaVO.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// An area marker on a land picture: the open or locked picture, the area's name outlined below
// it, the clear icon of a cleared area and, on an open marker that reaches the stage, the monster
// that stands on it. The marker itself is the tap target; its children take no taps. Lent and
// given back by ObjectPools (fetchAreaItem / storeAreaItem).
class AreaItem : public rt::Sprite {
public:
    static constexpr double SIZE = 80;        // the marker picture
    static constexpr double MONSTER = 64;     // the monster standing on an open marker
    static constexpr double NAME_Y = 78;      // top of the name, below the picture

    AreaItem();

    // The area shown; null before data is given or after destroy. The record is looked up by id
    // in the player's world, so a reload of the dictionaries never leaves the marker pointing at
    // a record that is gone.
    AreaVO* data() const;
    int areaID() const { return m_areaID; }
    // Names and places the marker at the area's x, y; from then on an arrival on the stage adds
    // the monster of an open area.
    void setData(const AreaVO& area);
    // Locked (0): the locked picture, no name. Open (1) or cleared (2): the open picture, the
    // outlined name centred under it, and for 2 the clear icon. The area's state becomes state.
    void setState(int state);
    int state() const { return m_state; }
    // Empties the marker and takes it off its parent, ready for the pool.
    void destroy();

    int index = 0;

    const std::shared_ptr<rt::TextField>& nameField() const { return m_name; }
    const std::shared_ptr<StrokeText_CP>& outline() const { return m_outline; }
    const std::shared_ptr<rt::Bitmap>& clearIcon() const { return m_clear; }
    const std::shared_ptr<rt::Bitmap>& monster() const { return m_monster; }
    const std::shared_ptr<rt::Bitmap>& picture() const { return m_picture; }

protected:
    void onAddedToStage() override;

private:
    void releasePicture();

    int m_areaID = -1;
    int m_state = 0;
    std::string m_pictureName;
    std::shared_ptr<rt::Bitmap> m_picture;
    std::shared_ptr<rt::TextField> m_name;
    std::shared_ptr<StrokeText_CP> m_outline;
    std::shared_ptr<rt::Bitmap> m_clear;
    std::shared_ptr<rt::Bitmap> m_monster;
};

}  // namespace velmora
