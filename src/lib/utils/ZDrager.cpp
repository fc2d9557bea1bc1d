/*
 * Moves a display object with the pointer through one mouse-move listener on the stage.
 * startDrag() records the offset between the content and the grab point in the parent's
 * coordinates, and onMove() adds that offset to each new pointer position. Alive tokens guard the
 * raw stage and drop-target pointers.
 */
#include "lib/utils/ZDrager.hpp"

#include "rt/display/DisplayObjectContainer.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

ZDrager::ZDrager(const std::shared_ptr<rt::DisplayObject>& content, std::optional<rt::Rect> area)
    : m_area(area), m_content(content) {}

// The listener captures this, so it must be removed before the object goes.
ZDrager::~ZDrager() { stopDrag(); }

rt::DisplayObject* ZDrager::dropTarget() const { return m_dropAlive.expired() ? nullptr : m_dropTarget; }

void ZDrager::startDrag(bool centre, std::optional<rt::Rect> area) {
    m_centre = centre;
    if (area) m_area = area;
    auto content = m_content.lock();
    if (!content || !content->parent()) return;
    rt::Stage* stage = content->stage();
    if (!stage) return;
    const rt::Point pointer(stage->mouseX(), stage->mouseY());
    // When centring, the grab point is the content's own origin, so its origin goes to the pointer
    // on the next move.
    const rt::Point own = centre ? rt::Point(0, 0) : content->globalToLocal(pointer);
    m_grab = content->parent()->globalToLocal(content->localToGlobal(own));
    // Content at x 100 grabbed at 130 gives -30, so a pointer at 150 puts it at 120.
    m_offset = rt::Point(content->x() - m_grab.x, content->y() - m_grab.y);
    if (m_listener && m_stage == stage && !m_stageAlive.expired()) return;  // renewing the hold only
    stopDrag();
    m_stage = stage;
    m_stageAlive = stage->aliveToken();
    m_listener = stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, [this](rt::Event& e) { onMove(e); });
}

void ZDrager::stopDrag() {
    if (m_listener && m_stage && !m_stageAlive.expired()) m_stage->removeEventListener(m_listener);
    m_listener = 0;
    m_stage = nullptr;
}

void ZDrager::onMove(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    m_dropTarget = target;
    m_dropAlive = target ? target->aliveToken() : std::weak_ptr<bool>();
    auto content = m_content.lock();
    if (!content || !content->parent() || !m_stage) return;
    const rt::Point local = content->parent()->globalToLocal(rt::Point(m_stage->mouseX(), m_stage->mouseY()));
    const double x = local.x + m_offset.x, y = local.y + m_offset.y;
    if (!m_area) {
        content->setX(x);
        content->setY(y);
        return;
    }
    // Each axis is tested alone, and a position outside leaves that coordinate unchanged rather
    // than snapping to the edge.
    if (x >= m_area->x && x <= m_area->x + m_area->width) content->setX(x);
    if (y >= m_area->y && y <= m_area->y + m_area->height) content->setY(y);
}

}  // namespace velmora
