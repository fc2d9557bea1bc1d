/*
 * Draws display objects into newly made pictures. capture works in one of three ways, the whole
 * stage, a given rectangle or the target's own size, and wraps the result in a Bitmap.
 * advancedCapture leaves placement to the caller's matrix and returns the bare picture data. All
 * sizes taken from rectangles or the target go through one rounding helper.
 */
#include "lib/utils/ZScreenShot.hpp"

#include <cmath>

#include "rt/display/Stage.hpp"

namespace velmora {

namespace {
// Rounds up so that a partly covered pixel is kept: 10.2 gives 11. Zero, negative and NaN sizes
// give 0.
int pixels(double v) { return v > 0 ? static_cast<int>(std::ceil(v)) : 0; }
}  // namespace

std::shared_ptr<rt::Bitmap> ZScreenShot::capture(rt::DisplayObject& target, bool wholeStage, std::optional<rt::Rect> rect) {
    std::shared_ptr<rt::BitmapData> picture;
    if (wholeStage) {
        // Null while the target is not on a stage; the picture is then 0 by 0 and nothing is
        // drawn.
        rt::Stage* stage = target.stage();
        auto full = std::make_shared<rt::BitmapData>(stage ? stage->stageWidth() : 0, stage ? stage->stageHeight() : 0,
                                                     false, 0xFFFFFFFF);
        if (stage) full->draw(*stage, rt::Matrix(), nullptr, std::nullopt, true);
        if (rect) {
            picture = std::make_shared<rt::BitmapData>(pixels(rect->width), pixels(rect->height), true, 0x00000000);
            // Here the rectangle selects the source area in stage coordinates, so its x and y are
            // the corner that lands at (0, 0).
            picture->copyPixels(*full, *rect, rt::Point(0, 0));
        } else {
            picture = full;
        }
    } else if (rect) {
        picture = std::make_shared<rt::BitmapData>(pixels(rect->width), pixels(rect->height), true, 0x00000000);
        // Here x and y are where the target's origin lands, not a corner to cut from: with 5 and 8
        // the target is drawn 5 to the right and 8 down.
        picture->draw(target, rt::Matrix(1, 0, 0, 1, rect->x, rect->y), nullptr, std::nullopt, true);
    } else {
        picture = std::make_shared<rt::BitmapData>(pixels(target.width()), pixels(target.height()), true, 0x00000000);
        picture->draw(target, rt::Matrix(), nullptr, std::nullopt, true);
    }
    return std::make_shared<rt::Bitmap>(picture, true);
}

std::shared_ptr<rt::BitmapData> ZScreenShot::advancedCapture(rt::DisplayObject& target, const rt::Matrix& matrix,
                                                             const rt::Rect& rect) {
    auto picture = std::make_shared<rt::BitmapData>(pixels(rect.width), pixels(rect.height), true, 0x00000000);
    picture->draw(target, matrix, nullptr, std::nullopt, true);
    return picture;
}

}  // namespace velmora
