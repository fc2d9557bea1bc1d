/*
 * Changes an object's look through two separate slots, the colour transform and the filter list,
 * and can snapshot it into a bitmap. Each effect replaces whatever its slot held, so two effects
 * on the same slot do not add up, while one on each slot can combine.
 */
#include "org/utils/EffectUtil.hpp"

#include <cmath>

#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/ColorMatrixFilter.hpp"

namespace velmora {

void EffectUtil::setGray(rt::DisplayObject& object) {
    object.setColorTransform(rt::ColorTransform(0.5, 0.5, 0.5, 1, 0, 0, 0, 0));
}

void EffectUtil::setGrayScale(rt::DisplayObject& object) {
    rt::ColorMatrixFilter f;
    // The three equal rows give red, green and blue the same value. The weights sum to 1, so white
    // stays white, while pure red 255 becomes about 79.
    f.matrix = {0.3086, 0.6094, 0.082, 0, 0,  //
                0.3086, 0.6094, 0.082, 0, 0,  //
                0.3086, 0.6094, 0.082, 0, 0,  //
                0,      0,      0,     1, 0};
    object.setFilters({f});
}

void EffectUtil::reset(rt::DisplayObject& object) {
    object.setFilters({});
    object.setColorTransform(rt::ColorTransform());
}

std::shared_ptr<rt::Sprite> EffectUtil::cacheBitmap(rt::DisplayObject* object, bool transparent,
                                                    std::uint32_t fillColor) {
    auto holder = std::make_shared<rt::Sprite>();
    if (!object) return holder;
    rt::Rect b = object->getBounds(object);
    int w = static_cast<int>(std::ceil(b.width)), h = static_cast<int>(std::ceil(b.height));
    auto data = std::make_shared<rt::BitmapData>(std::max(w, 0), std::max(h, 0), transparent, fillColor);
    rt::Matrix shift;
    // Moves the bounds' origin to the bitmap's corner, since content at negative coordinates would
    // otherwise be cut off. With b.x at -10.4 the drawing shifts right by 10 and the picture is
    // placed at -10.4.
    shift.tx = -std::round(b.x);
    shift.ty = -std::round(b.y);
    data->draw(*object, shift);
    auto pic = std::make_shared<rt::Bitmap>(data);
    pic->setX(b.x);
    pic->setY(b.y);
    holder->addChild(pic);
    return holder;
}

void EffectUtil::setInvertColors(rt::DisplayObject& object) {
    rt::ColorMatrixFilter f;
    // Each colour becomes 255 minus itself, so 200 turns into 55; alpha is kept.
    f.matrix = {-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0};
    object.setFilters({f});
}

void EffectUtil::ChangeColor(rt::DisplayObject& object, double r, double g, double b) {
    // With r at 60, a red of 200 becomes 160. Zero offsets give the same transform as setGray.
    object.setColorTransform(rt::ColorTransform(0.5, 0.5, 0.5, 1, r, g, b, 0));
}

}  // namespace velmora
