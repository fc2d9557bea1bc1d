#pragma once
#include <memory>

#include "game/data/vo/PictureNewsVO.hpp"
#include "org/core/PopUpBase.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"

namespace velmora {

class PetVO;

// One row of a picture news list, `width` wide: the item's picture (its own image, else its pet's
// large picture) centred above its outlined text; behind both a background of the item's colour
// when it has a text and a colour of eight or more decimal digits (30 narrower than the row when
// the picture is narrower than the text). With `hitArea` the row's whole width takes taps, not
// only its parts.
class PictureNewsRow : public PopUpBase {
public:
    PictureNewsRow(std::shared_ptr<PictureNewsVO> item, double width, bool hitArea);
    ~PictureNewsRow() override;

    const std::shared_ptr<PictureNewsVO>& item() const { return m_item; }
    const std::shared_ptr<PetVO>& pet() const { return m_pet; }
    const std::shared_ptr<rt::DisplayObject>& head() const { return m_head; }
    const std::shared_ptr<rt::Bitmap>& text() const { return m_text; }
    const std::shared_ptr<rt::Shape>& background() const { return m_bg; }
    // The item's image had finished when the row was last laid out.
    bool hadImageBefore = false;

    // Places the picture and the text and draws the background (and hit area) again.
    void initPosition();
    // Whether a pointer event lands on the row's picture or its text.
    bool tapsPart(const rt::Event& event) const;

private:
    std::shared_ptr<PictureNewsVO> m_item;
    double m_width;
    bool m_hitArea;
    std::shared_ptr<PetVO> m_pet;
    std::shared_ptr<rt::DisplayObject> m_head;
    std::shared_ptr<rt::Bitmap> m_text;
    std::shared_ptr<rt::Shape> m_bg, m_hit;
};

}  // namespace velmora
