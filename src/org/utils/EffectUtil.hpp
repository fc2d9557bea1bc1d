#pragma once
#include <cstdint>
#include <memory>

#include "rt/display/Sprite.hpp"

namespace velmora {

// Colour effects on display objects, and drawing an object into a picture.
class EffectUtil {
public:
    EffectUtil() = delete;
    // Dims: colour transform halving red, green and blue (filters untouched).
    static void setGray(rt::DisplayObject& object);
    // Grey scale: the filters become one luminance colour matrix (colour transform untouched).
    static void setGrayScale(rt::DisplayObject& object);
    // Removes all filters and the colour transform.
    static void reset(rt::DisplayObject& object);
    // A new container holding a picture of the object drawn in its own coordinates (its own
    // transform not applied), placed at the object's bounds origin.
    static std::shared_ptr<rt::Sprite> cacheBitmap(rt::DisplayObject* object, bool transparent = true,
                                                   std::uint32_t fillColor = 0);
    // A colour matrix inverting the colours as the only filter.
    static void setInvertColors(rt::DisplayObject& object);
    // A colour transform halving the colours and adding the given offsets.
    static void ChangeColor(rt::DisplayObject& object, double r, double g, double b);
};

}  // namespace velmora
