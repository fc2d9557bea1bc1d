#pragma once
#include "rt/display/DisplayObject.hpp"
#include "rt/display/Rect.hpp"

namespace velmora {

class RectUtil {
public:
    RectUtil() = delete;
    // The size of the object's content in its own units, in whole pixels: no scale of the object
    // or of its ancestors counts, and neither does a clip window the object shows its content
    // through (a scrolling list measures its whole content). Hidden children count, so a list
    // whose far cells are hidden measures the same. Callers read the width and height.
    static rt::Rect getFullBounds(const rt::DisplayObject& object);
};

}  // namespace velmora
