#pragma once
#include "rt/display/DisplayObjectContainer.hpp"

namespace velmora {

// Finding the clickable object under a stage point (the tap pass-through of transparent figures).
class HitTestUtil {
public:
    HitTestUtil() = delete;
    // The topmost descendant (children from the highest index down, searched recursively when a
    // child does not qualify) that is not `skip`, is visible (its own flag), whose parent lets
    // children take input, is on the stage, listens for clicks and whose stage bounding box
    // holds the point. Null when none.
    static rt::DisplayObject* getChildrenByClick(rt::DisplayObjectContainer* container, double stageX,
                                                 double stageY, const rt::DisplayObject* skip);
};

}  // namespace velmora
