/*
 * Helpers that stop, detach, show, hide and fit objects in a display tree. Stopping walks the
 * whole tree, while showing, hiding and detaching act on direct children or a single object.
 * autoSize() changes scale and position as well, measuring with getoffset().
 */
#include "org/utils/InstanceUtil.hpp"

#include <algorithm>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

void InstanceUtil::stopObj(rt::DisplayObjectContainer* container) {
    if (!container) return;
    if (auto* clip = dynamic_cast<rt::MovieClip*>(container)) clip->stop();
    auto children = container->children();  // snapshot
    for (auto& child : children)
        if (auto* c = child->asContainer()) stopObj(c);
}

void InstanceUtil::playObj(rt::DisplayObjectContainer* container) {
    if (!container) return;
    auto children = container->children();
    for (auto& child : children)
        if (auto* c = child->asContainer()) playObj(c);
}

void InstanceUtil::cleanObj(rt::DisplayObject* object) {
    if (!object || !object->parent()) return;
    object->parent()->removeChild(object);
}

rt::Rect InstanceUtil::getoffset(rt::DisplayObject& object) {
    // Bounds in the object's own space are relative to its origin whatever its position.
    return object.getBounds(&object);
}

// The smaller ratio makes both sides fit: a 200 by 100 object in 100 by 100 gives min(0.5, 1) =
// 0.5. The result may exceed 1, and an object without a size gives 0.
double InstanceUtil::getScaleByMaxSide(const rt::DisplayObject& object, double width, double height) {
    if (object.width() == 0 || object.height() == 0) return 0;
    return std::min(width / object.width(), height / object.height());
}

std::optional<rt::Rect> InstanceUtil::autoSize(rt::DisplayObjectContainer* container,
                                               const rt::DisplayObjectPtr& child, bool enlarge) {
    if (!container || !child) return std::nullopt;
    // Stays 0 when the child has no width or height, which selects the unscaled branch below.
    double s = 0;
    if (child->width() > 0 && child->height() > 0)
        s = std::min(container->width() / child->width(), container->height() / child->height());
    if (!enlarge) s = std::min(s, 1.0);
    rt::Rect bounds;
    if (s == 0) {
        child->setScaleX(1);
        child->setScaleY(1);
        bounds = getoffset(*child);
        child->setX(child->width() / 2 - bounds.x);
        child->setY(child->height() / 2 - bounds.y);
    } else {
        child->setScaleX(child->scaleX() * s);
        child->setScaleY(child->scaleY() * s);
        rt::Rect local = getoffset(*child);
        // Offsets scale with the child.
        bounds = rt::Rect(local.x * child->scaleX(), local.y * child->scaleY(), local.width, local.height);
        // Subtracting the offset centres the drawn area, not the origin. A 100 by 100 child drawn
        // from (-50, -50) and enlarged in a 300 by 200 container gets scale 2 and offset -100, so
        // x = 50 + 100 = 150 and y = 0 + 100 = 100.
        child->setX((container->width() - child->width()) / 2 - bounds.x);
        child->setY((container->height() - child->height()) / 2 - bounds.y);
    }
    container->addChild(child);
    return rt::Rect(child->x() + bounds.x, child->y() + bounds.y, child->width(), child->height());
}

void InstanceUtil::cleanAllObjs(rt::DisplayObjectContainer* container) {
    if (!container) return;
    // Stopping comes first, since the walk needs the children still attached.
    stopObj(container);
    container->removeChildren();
}

void InstanceUtil::showAllObjs(rt::DisplayObjectContainer* container) {
    if (!container) return;
    // Only the direct children's own flags change; deeper objects keep theirs.
    for (auto& c : container->children()) c->setVisible(true);
}

void InstanceUtil::hideAllObjs(rt::DisplayObjectContainer* container) {
    if (!container) return;
    for (auto& c : container->children()) c->setVisible(false);
}

}  // namespace velmora
