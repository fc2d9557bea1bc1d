#pragma once
#include <memory>

#include "game/data/vo/PictureNewsVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

// One row of the pet guide: the item's picture centred above its outlined text, on a rectangle
// of the item's colour when that colour's decimal form has 8 or more digits. Takes no taps.
class PetGuide_News_Bg : public PopUpBase {
public:
    static constexpr double WIDTH = 480;

    explicit PetGuide_News_Bg(std::shared_ptr<PictureNewsVO> item);
    ~PetGuide_News_Bg() override;

    // Places the parts again unless the picture had already arrived when they were last placed.
    void resetPosition();
    void dispose();

    const std::shared_ptr<PictureNewsVO>& item() const { return m_item; }
    const std::shared_ptr<rt::Sprite>& head() const { return m_head; }
    const std::shared_ptr<rt::Sprite>& textClip() const { return m_textClip; }
    // The outlined text (null without a text) and the background (null without one).
    const std::shared_ptr<rt::Bitmap>& text() const { return m_text; }
    const std::shared_ptr<rt::Shape>& background() const { return m_bg; }

private:
    void place();

    std::shared_ptr<PictureNewsVO> m_item;
    std::shared_ptr<rt::Sprite> m_head = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Sprite> m_textClip = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Bitmap> m_text;
    std::shared_ptr<rt::Shape> m_bg;
    bool m_placedWithPicture = false;
};

}  // namespace velmora
