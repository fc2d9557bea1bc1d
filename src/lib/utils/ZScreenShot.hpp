#pragma once
#include <memory>
#include <optional>

#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/display/Matrix.hpp"
#include "rt/display/Rect.hpp"

namespace velmora {

// Pictures of display objects, drawn by the renderer's own draw-into-picture path.
class ZScreenShot {
public:
    ZScreenShot() = delete;

    // wholeStage: the target's stage drawn into a stage-sized opaque white picture; with a
    // rectangle, that part of it copied to (0, 0) of a transparent picture of its size (an
    // object off the stage gives an empty picture). Otherwise: with a rectangle, a transparent
    // picture of its size with the target's origin at the rectangle's x and y; without, one of
    // the target's size with the target at its origin. The Bitmap shows it with smoothing.
    static std::shared_ptr<rt::Bitmap> capture(rt::DisplayObject& target, bool wholeStage = true,
                                               std::optional<rt::Rect> rect = std::nullopt);
    // A transparent picture of the rectangle's size with the target drawn through the matrix.
    static std::shared_ptr<rt::BitmapData> advancedCapture(rt::DisplayObject& target, const rt::Matrix& matrix,
                                                           const rt::Rect& rect);
};

}  // namespace velmora
