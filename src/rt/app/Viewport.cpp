/*
 * Fits a stage into a window at one uniform scale and turns window points back into stage points.
 */
#include "rt/app/Viewport.hpp"

#include <algorithm>

namespace velmora::rt {

Viewport Viewport::fit(double windowWidth, double windowHeight, double stageWidth, double stageHeight,
                       bool alignTop) {
    Viewport v;
    if (windowWidth <= 0 || windowHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return v;
    // The smaller ratio wins: a 640x960 stage in a 1280x960 window gets scale 1, width 640 and x
    // 320.
    v.scale = std::min(windowWidth / stageWidth, windowHeight / stageHeight);
    v.width = stageWidth * v.scale;
    v.height = stageHeight * v.scale;
    v.x = (windowWidth - v.width) / 2;
    v.y = alignTop ? 0 : windowHeight - v.height;
    return v;
}

Point Viewport::toStage(double windowX, double windowY) const {
    if (scale <= 0) return {0, 0};
    return {(windowX - x) / scale, (windowY - y) / scale};
}

}  // namespace velmora::rt
