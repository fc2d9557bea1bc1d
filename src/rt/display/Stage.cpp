/*
 * Routes pointer and key input into a display tree and keeps focus, hover, press and drag state
 * between calls. dispatchPointer stores the position first, because dragging and the over/out
 * events read it from there, then hit tests, updates the hover chain and sends the event.
 * Listeners run in between and may remove or destroy objects, so focus, hover and drag are kept as
 * Handles and read through onThisStage, which gives null for an object that has died or left this
 * stage.
 */
#include "rt/display/Stage.hpp"

#include <algorithm>

#include "rt/display/Sprite.hpp"
#include "rt/events/FocusEvent.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora::rt {
namespace {

struct Hit {
    bool hit = false;                // some visible geometry covers the point
    DisplayObject* target = nullptr;  // the interactive object that takes it
};

// pt is in obj's content space. Children are tried from the top down; a hit on a
// non-interactive leaf goes to its container; objects with mouseEnabled off never take a hit
// themselves and let it through to whatever lies below.
Hit findTarget(DisplayObject* obj, const Point& pt) {
    if (!obj->visible()) return {};
    if (obj->scrollRect() && !obj->scrollRect()->contains(pt.x, pt.y)) return {};
    if (DisplayObjectContainer* c = obj->asContainer()) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            DisplayObject* child = it->get();
            if (!child || !child->visible()) continue;
            // Moves the point into the child's content space; for a child merely shifted by x =
            // 100, pt.x = 130 becomes 30.
            Point cp = child->contentToParent().inverted().transformPoint(pt);
            // With mouseChildren off the children only count as area: a hit anywhere in one goes
            // to this container or, when its own mouseEnabled is off, ends the search here so that
            // whatever lies below the container can take the point.
            if (!c->mouseChildren()) {
                if (child->hitTestSubtree(cp.x, cp.y)) {
                    if (obj->mouseEnabled()) return {true, obj};
                    return {};
                }
                continue;
            }
            Hit h = findTarget(child, cp);
            if (h.target) return h;
            // Covered but without a target means a non-interactive object was hit, so this
            // container takes it if it can.
            if (h.hit) {
                if (obj->mouseEnabled() && obj->isInteractive()) return {true, obj};
                return {};
            }
        }
    }
    if (obj->hitTestContent(pt.x, pt.y)) {
        if (!obj->isInteractive()) return {true, nullptr};
        if (obj->mouseEnabled()) return {true, obj};
    }
    return {};
}

void sendMouse(DisplayObject* target, const char* type, double x, double y, bool down, bool bubbles = true,
               DisplayObject* related = nullptr) {
    MouseEvent e(type, bubbles, false, x, y);
    e.setButtonDown(down);
    e.setRelatedObject(related);
    target->dispatchEvent(e);
}

// target and its ancestors below the stage, innermost first.
std::vector<DisplayObject*> chainOf(DisplayObject* d, const Stage* stage) {
    std::vector<DisplayObject*> out;
    for (; d && d != stage; d = d->parent()) out.push_back(d);
    return out;
}

}  // namespace

Stage::Stage(int width, int height) : m_width(width), m_height(height) {
    m_isStage = true;
    setName("stage");
}

Stage::~Stage() {
    // Children must not see a stage that is half destroyed.
    removeAllEventListeners();
}

void Stage::setStageSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    invalidate();
    Event e(Event::RESIZE);
    dispatchEvent(e);
}

void Stage::addLostArea(const Rect& r) {
    if (r.isEmpty()) return;
    constexpr std::size_t kMaxAreas = 16;
    if (m_lostAreas.size() < kMaxAreas) {
        m_lostAreas.push_back(r);
        return;
    }
    // The 17th area is merged with the 16 held into one covering rectangle, so the list drops to
    // one entry and can grow again.
    Rect all = r;
    for (const Rect& a : m_lostAreas) all = all.unionWith(a);
    m_lostAreas.assign(1, all);
}

void Stage::setFrameRate(int fps) { m_frameRate = std::clamp(fps, 1, 1000); }

void Stage::setColor(std::uint32_t rgb) {
    if ((rgb & 0xFFFFFF) == m_color) return;
    m_color = rgb & 0xFFFFFF;
    invalidate();
}

DisplayObject* Stage::onThisStage(const Handle& h) const {
    DisplayObject* d = h.get();
    return d && d->stage() == this ? d : nullptr;
}

DisplayObject* Stage::focus() const { return onThisStage(m_focus); }

void Stage::setFocus(DisplayObject* obj) {
    // An object that is not on this stage counts as null and clears the focus.
    if (obj && obj->stage() != this) obj = nullptr;
    DisplayObject* old = focus();
    if (old == obj) return;
    // Stored before any event goes out, so listeners that ask for the focus already see the new
    // object.
    m_focus.set(obj);
    // Taken before the dispatch because a focus-out listener may destroy the old object; focus-in
    // then gets null instead of a dangling pointer.
    auto oldAlive = old ? old->aliveToken() : std::weak_ptr<bool>();
    if (old) {
        FocusEvent e(FocusEvent::FOCUS_OUT, true, false, obj);
        old->dispatchEvent(e);
    }
    // A focus-out listener may have moved the focus elsewhere.
    if (obj && focus() == obj) {
        FocusEvent e(FocusEvent::FOCUS_IN, true, false, oldAlive.expired() ? nullptr : old);
        obj->dispatchEvent(e);
    }
}

DisplayObject* Stage::hitTest(double stageX, double stageY) const {
    Hit h = findTarget(const_cast<Stage*>(this), contentToParent().inverted().transformPoint({stageX, stageY}));
    return h.target == this ? nullptr : h.target;
}

DisplayObject* Stage::pointerTarget(double stageX, double stageY) {
    DisplayObject* t = hitTest(stageX, stageY);
    return t ? t : this;
}

void Stage::dispatchPointer(const std::string& type, double stageX, double stageY) {
    m_mouseX = stageX;
    m_mouseY = stageY;
    if (type == MouseEvent::MOUSE_MOVE) {
        updateDrag();
        DisplayObject* t = pointerTarget(stageX, stageY);
        updateOver(t);
        // Looked up again because over and out listeners may have moved, hidden or removed what
        // lay under the pointer.
        if ((t = pointerTarget(stageX, stageY))) sendMouse(t, MouseEvent::MOUSE_MOVE, stageX, stageY, m_pointerDown);
    } else if (type == MouseEvent::MOUSE_DOWN) {
        m_pointerDown = true;
        DisplayObject* t = pointerTarget(stageX, stageY);
        updateOver(t);
        m_downTarget.set(t);
        sendMouse(t, MouseEvent::MOUSE_DOWN, stageX, stageY, true);
    } else if (type == MouseEvent::MOUSE_UP) {
        m_pointerDown = false;
        DisplayObject* t = pointerTarget(stageX, stageY);
        updateOver(t);
        Handle target;
        target.set(t);
        sendMouse(t, MouseEvent::MOUSE_UP, stageX, stageY, false);
        // Read after the up listeners ran, so an object they destroyed gives null, and cleared
        // before the click goes out, so one press gives at most one click.
        DisplayObject* down = m_downTarget.get();
        m_downTarget.set(nullptr);
        if (target.get() && down == target.get() && target.get()->stage() == this)
            sendMouse(target.get(), MouseEvent::CLICK, stageX, stageY, false);
    } else {
        DisplayObject* t = pointerTarget(stageX, stageY);
        sendMouse(t, type.c_str(), stageX, stageY, m_pointerDown);
    }
}

void Stage::updateOver(DisplayObject* target) {
    if (target == this) target = nullptr;  // the stage itself is never "over"
    DisplayObject* old = onThisStage(m_overTarget);
    if (old == target) return;
    // Set before sending, so a listener that feeds the pointer again compares with the new target.
    m_overTarget.set(target);
    Handle oldH, newH;
    oldH.set(old);
    newH.set(target);
    // Ancestors in both chains get no roll events: going from b to c inside the same parent a, the
    // chains are b, a and c, a, so only b rolls out and only c rolls over.
    std::vector<DisplayObject*> oldChain = chainOf(old, this), newChain = chainOf(target, this);
    std::vector<Handle> outs, ins;
    for (DisplayObject* d : oldChain)
        if (std::find(newChain.begin(), newChain.end(), d) == newChain.end()) outs.emplace_back().set(d);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (std::find(oldChain.begin(), oldChain.end(), *it) == oldChain.end()) ins.emplace_back().set(*it);

    if (DisplayObject* o = oldH.get()) sendMouse(o, MouseEvent::MOUSE_OUT, m_mouseX, m_mouseY, m_pointerDown, true, newH.get());
    for (auto& h : outs)
        if (DisplayObject* d = h.get())
            sendMouse(d, MouseEvent::ROLL_OUT, m_mouseX, m_mouseY, m_pointerDown, false, newH.get());
    for (auto& h : ins)
        if (DisplayObject* d = h.get())
            sendMouse(d, MouseEvent::ROLL_OVER, m_mouseX, m_mouseY, m_pointerDown, false, oldH.get());
    if (DisplayObject* n = newH.get()) sendMouse(n, MouseEvent::MOUSE_OVER, m_mouseX, m_mouseY, m_pointerDown, true, oldH.get());
}

bool Stage::dispatchKey(const std::string& type, std::uint32_t keyCode, std::uint32_t charCode) {
    DisplayObject* target = focus();
    if (!target) target = this;
    KeyboardEvent e(type, keyCode, charCode, true, true);
    return target->dispatchEvent(e);
}

void Stage::startDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds) {
    if (sprite.stage() != this) return;
    m_drag.set(&sprite);
    m_dragBounds = bounds;
    m_dragOffset = {0, 0};
    // Keeps the grab point: with the pointer at x = 50 and the sprite at 30 in the parent's space
    // the offset is -20, so a later pointer x of 80 puts the sprite at 60.
    if (!lockCenter && sprite.parent()) {
        Point p = sprite.parent()->globalToLocal({m_mouseX, m_mouseY});
        m_dragOffset = {sprite.x() - p.x, sprite.y() - p.y};
    }
    if (lockCenter) updateDrag();
}

void Stage::stopDrag() { m_drag.set(nullptr); }

// The cast holds because m_drag is set only from the Sprite given to startDrag, or cleared.
Sprite* Stage::dragTarget() const { return static_cast<Sprite*>(onThisStage(m_drag)); }

void Stage::updateDrag() {
    // A sprite off the stage is not moved, but m_drag still holds it, so the drag goes on if it
    // comes back.
    Sprite* s = dragTarget();
    if (!s || !s->parent()) return;
    Point p = s->parent()->globalToLocal({m_mouseX, m_mouseY});
    double nx = p.x + m_dragOffset.x, ny = p.y + m_dragOffset.y;
    if (m_dragBounds) {
        // std::clamp needs low <= high, but a negative width puts right() below left(): x = 100
        // and width = -40 give the range 60 to 100.
        nx = std::clamp(nx, std::min(m_dragBounds->left(), m_dragBounds->right()),
                        std::max(m_dragBounds->left(), m_dragBounds->right()));
        ny = std::clamp(ny, std::min(m_dragBounds->top(), m_dragBounds->bottom()),
                        std::max(m_dragBounds->top(), m_dragBounds->bottom()));
    }
    s->setX(nx);
    s->setY(ny);
}

}  // namespace velmora::rt
