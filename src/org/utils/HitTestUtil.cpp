/*
 * Searches a display tree front to back for the object that should receive a click at a stage
 * point.
 */
#include "org/utils/HitTestUtil.hpp"

#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

rt::DisplayObject* HitTestUtil::getChildrenByClick(rt::DisplayObjectContainer* container, double stageX,
                                                   double stageY, const rt::DisplayObject* skip) {
    if (!container || container->numChildren() == 0) return nullptr;
    auto children = container->children();  // snapshot
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        rt::DisplayObject* child = it->get();
        rt::Stage* stage = child->stage();
        // A child is tested before its own children, so a container that listens for clicks wins
        // over a listener inside it.
        bool qualifies = child != skip && child->visible() && container->mouseChildren() && stage &&
                         child->hasEventListener(rt::MouseEvent::CLICK) &&
                         child->getBounds(stage).contains(stageX, stageY);
        if (qualifies) return child;
        // A child that fails is still searched, `skip` and hidden ones included.
        if (auto* c = child->asContainer(); c && c->numChildren() > 0) {
            if (auto* found = getChildrenByClick(c, stageX, stageY, skip)) return found;
        }
    }
    return nullptr;
}

}  // namespace velmora
