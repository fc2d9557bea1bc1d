/*
 * Measures an object's own content together with its direct children, hidden ones included, and
 * widens the result to whole pixels.
 */
#include "org/utils/RectUtil.hpp"

#include <cmath>

#include "rt/display/DisplayObjectContainer.hpp"

namespace velmora {

rt::Rect RectUtil::getFullBounds(const rt::DisplayObject& object) {
    rt::Rect r = object.contentBounds();
    if (const rt::DisplayObjectContainer* c = object.asContainer())
        for (const auto& child : c->children())
            if (child) r = r.unionWith(child->boundsUnder(child->contentToParent(), false));
    if (r.isEmpty()) return {};
    // The small margin absorbs floating-point noise: a right edge of 100.0000000001 stays 100
    // instead of becoming 101.
    const double left = std::floor(r.x + 1e-9), top = std::floor(r.y + 1e-9);
    return {left, top, std::ceil(r.right() - 1e-9) - left, std::ceil(r.bottom() - 1e-9) - top};
}

}  // namespace velmora
