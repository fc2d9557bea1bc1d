#pragma once
#include <optional>

#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/display/Rect.hpp"

namespace velmora {

// Walking and pruning display trees.
class InstanceUtil {
public:
    InstanceUtil() = delete;
    // Stops every clip with frames in the tree where it is.
    static void stopObj(rt::DisplayObjectContainer* container);
    // Walks the same tree and starts nothing: a clip moved to a labelled frame stays there.
    static void playObj(rt::DisplayObjectContainer* container);
    // Detaches the object from its parent (nothing without one).
    static void cleanObj(rt::DisplayObject* object);
    // Scales the child to fit the container (never up unless enlarge), centres it, adds it and
    // returns its rectangle in the container.
    static std::optional<rt::Rect> autoSize(rt::DisplayObjectContainer* container, const rt::DisplayObjectPtr& child,
                                            bool enlarge = false);
    // The object's bounds relative to its own origin.
    static rt::Rect getoffset(rt::DisplayObject& object);
    static double getScaleByMaxSide(const rt::DisplayObject& object, double width, double height);
    // stopObj on the container, then detaches every direct child.
    static void cleanAllObjs(rt::DisplayObjectContainer* container);
    static void showAllObjs(rt::DisplayObjectContainer* container);
    static void hideAllObjs(rt::DisplayObjectContainer* container);
};

}  // namespace velmora
