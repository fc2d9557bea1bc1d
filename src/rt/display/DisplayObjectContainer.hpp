#pragma once
#include <limits>
#include <string_view>
#include <vector>

#include "rt/display/DisplayObject.hpp"

namespace velmora::rt {

// A display object with an ordered child list (index 0 is at the bottom). Adding a child that
// has a parent moves it. "added" (bubbling) goes to the child, then "addedToStage" to every node
// of its subtree when the container is on stage, synchronously; removal sends "removed" and
// "removedFromStage" the same way before the child is detached.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Returns the child, or null when it cannot be added (null, this object or an ancestor).
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    // index is clamped to 0..numChildren.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Returns the removed child, or null when it is not a child of this container.
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    DisplayObjectPtr removeChildAt(int index);
    // Removes children with indices in [begin, end).
    void removeChildren(int begin = 0, int end = std::numeric_limits<int>::max());
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    bool setChildIndex(DisplayObject* child, int index);  // index clamped to the last position
    bool swapChildren(DisplayObject* a, DisplayObject* b);
    bool swapChildrenAt(int i, int j);
    int numChildren() const { return static_cast<int>(m_children.size()); }
    // True for this object itself and any descendant.
    bool contains(const DisplayObject* obj) const;
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }

    // When false, hits anywhere inside report this container as the target.
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool on) { m_mouseChildren = on; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }

private:
    void detach(std::size_t index);
    std::vector<DisplayObjectPtr> m_children;
    bool m_mouseChildren = true;
};

}  // namespace velmora::rt
