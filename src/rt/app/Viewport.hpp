#pragma once
#include "rt/display/Point.hpp"

namespace velmora::rt {

// Where the stage shows in a window: scaled uniformly so all of it is visible ("show all"),
// centred across, aligned to the bottom (or the top); the uncovered bands are borders.
struct Viewport {
    double x = 0, y = 0, width = 0, height = 0, scale = 1;

    static Viewport fit(double windowWidth, double windowHeight, double stageWidth, double stageHeight,
                        bool alignTop = false);
    // Window point -> stage point (points outside the stage map outside 0..stage size).
    Point toStage(double windowX, double windowY) const;
};

}  // namespace velmora::rt
