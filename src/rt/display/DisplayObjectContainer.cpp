/*
 * Keeps the ordered child list, moves children between parents and sends the events that go with
 * it. Insertion runs through addChildAt() and removal through removeChild() to detach(), which
 * change the list and m_parent together. Added events go out after linking and removed events
 * before unlinking, so both can travel through this container. Listeners may rearrange the tree
 * meanwhile, so positions and parents are checked again after them.
 */
#include "rt/display/DisplayObjectContainer.hpp"

#include <algorithm>

#include "rt/base/Log.hpp"
#include "rt/display/Stage.hpp"

namespace velmora::rt {

DisplayObjectContainer::DisplayObjectContainer() = default;

// No removed events are sent here; a surviving child only loses its raw parent pointer, which
// would otherwise dangle.
DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that outlive this container (held elsewhere) become roots.
    for (auto& c : m_children)
        if (c) c->m_parent = nullptr;
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) {
        logWarn("display", "addChild: null child");
        return nullptr;
    }
    if (child.get() == this) {
        logWarn("display", "addChild: an object cannot contain itself");
        return nullptr;
    }
    // Such a link would close a loop in the parent chain, and every climb to the root would run
    // forever.
    if (auto* c = child->asContainer(); c && c->contains(this)) {
        logWarn("display", "addChild: an object cannot contain its own ancestor");
        return nullptr;
    }
    if (child->m_parent == this) {
        // Already here: only the position changes (an index past the end means the top).
        setChildIndex(child.get(), std::clamp(index, 0, numChildren() - 1));
        // The parent is unchanged, so no added event is sent.
        return child;
    }
    if (child->m_parent) {
        child->m_parent->removeChild(child.get());
        if (child->m_parent) return nullptr;  // a removal listener put it somewhere else
    }
    // Clamped only now, because removal listeners may have changed the length of this list.
    std::size_t pos = static_cast<std::size_t>(std::clamp(index, 0, numChildren()));
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(pos), child);
    child->m_parent = this;
    child->m_changedSelf = true;  // its pixels are new: the renderer adds its bounds
    subtreeChanged();

    child->dispatchIfHeard(Event::ADDED, true);
    // An ADDED listener may have moved the child. Off stage nothing is sent; the child is notified
    // when a tree containing it reaches the stage.
    if (child->m_parent == this && stage()) child->notifyAddedToStage();
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int idx = getChildIndex(child);
    if (idx < 0) return nullptr;
    // Keeps the child alive past the erase in detach(), even when the list held the last
    // reference.
    DisplayObjectPtr keep = m_children[static_cast<std::size_t>(idx)];
    keep->dispatchIfHeard(Event::REMOVED, true);
    if (keep->m_parent == this && stage()) keep->notifyRemovedFromStage();
    // Listeners may have moved it already.
    idx = getChildIndex(keep.get());
    // The index is looked up again because siblings may have shifted; -1 means the child has
    // already left.
    if (idx >= 0) detach(static_cast<std::size_t>(idx));
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        logWarn("display", "removeChildAt: index out of range");
        return nullptr;
    }
    return removeChild(m_children[static_cast<std::size_t>(index)].get());
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    begin = std::max(begin, 0);
    end = std::min(end, numChildren());
    if (begin >= end) return;
    // A copy, because each removal shifts the list. The end is exclusive: 1 and 4 remove the
    // children at 1, 2 and 3.
    std::vector<DisplayObjectPtr> victims(m_children.begin() + begin, m_children.begin() + end);
    for (auto& v : victims)
        if (v->m_parent == this) removeChild(v.get());
}

void DisplayObjectContainer::detach(std::size_t index) {
    // Only a reference, so the caller must hold the child, and its fields are written before the
    // erase.
    DisplayObject& gone = *m_children[index];
    // What it showed on the stage has to be drawn over.
    if (Stage* s = stage()) s->addLostArea(gone.m_drawnBounds);
    gone.m_drawnBounds = Rect();
    gone.m_parent = nullptr;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    subtreeChanged();
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    // Names need not be unique; the lowest child in the list wins.
    for (const auto& c : m_children)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    if (!child) return -1;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0) return false;
    // The index applies to the list without the child: moving A to 2 in [A, B, C] gives [B, C, A].
    int to = std::clamp(index, 0, numChildren() - 1);
    if (to == cur) return true;
    DisplayObjectPtr keep = m_children[static_cast<std::size_t>(cur)];
    keep->m_changedSelf = true;  // the stacking changes only where it overlaps others
    m_children.erase(m_children.begin() + cur);
    m_children.insert(m_children.begin() + to, std::move(keep));
    subtreeChanged();
    return true;
}

bool DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    // An object that is not a child gives -1, which swapChildrenAt() refuses.
    return swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

bool DisplayObjectContainer::swapChildrenAt(int i, int j) {
    if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren()) return false;
    std::swap(m_children[static_cast<std::size_t>(i)], m_children[static_cast<std::size_t>(j)]);
    m_children[static_cast<std::size_t>(i)]->m_changedSelf = true;
    m_children[static_cast<std::size_t>(j)]->m_changedSelf = true;
    subtreeChanged();
    return true;
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    // Climbs from obj, so the cost is its depth and not the subtree's size. A container contains
    // itself, and null gives false.
    for (const DisplayObject* p = obj; p; p = p->parent())
        if (p == this) return true;
    return false;
}

}  // namespace velmora::rt
