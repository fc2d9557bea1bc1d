#pragma once
#include "rt/events/Event.hpp"

namespace velmora::rt {

// A pointer event. stageX/stageY are stage coordinates; localX/localY are filled in by the
// display tree for the target when dispatched. May be built by hand with any stage point and
// dispatched on any node (it bubbles like a real one).
class MouseEvent : public Event {
public:
    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double stageX = 0,
                        double stageY = 0)
        : Event(std::move(type), bubbles, cancelable), m_stageX(stageX), m_stageY(stageY) {}

    double stageX() const { return m_stageX; }
    double stageY() const { return m_stageY; }
    void setStagePoint(double x, double y) { m_stageX = x, m_stageY = y; }
    double localX() const { return m_localX; }
    double localY() const { return m_localY; }
    // Set by the display tree at dispatch (from the stage point).
    void setLocalPoint(double x, double y) { m_localX = x, m_localY = y; }
    // A hand-made event may carry its own local point: the display tree then keeps it and
    // derives the stage point from it instead (derivedStageX/Y), while stageX/stageY stay as given.
    void setFixedLocalPoint(double x, double y) {
        m_localX = x, m_localY = y;
        m_localFixed = true;
    }
    bool localFixed() const { return m_localFixed; }
    // The stage point the target's transform gives for the local point (equals stageX/stageY for
    // events whose local point is derived).
    double derivedStageX() const { return m_derivedStageX; }
    double derivedStageY() const { return m_derivedStageY; }
    void setDerivedStagePoint(double x, double y) { m_derivedStageX = x, m_derivedStageY = y; }
    bool buttonDown() const { return m_buttonDown; }
    void setButtonDown(bool d) { m_buttonDown = d; }
    // Over/out: the object the pointer came from or went to (may be null).
    EventDispatcher* relatedObject() const { return m_related; }
    void setRelatedObject(EventDispatcher* o) { m_related = o; }

    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";

private:
    double m_stageX;
    double m_stageY;
    double m_localX = 0;
    double m_localY = 0;
    double m_derivedStageX = 0;
    double m_derivedStageY = 0;
    bool m_localFixed = false;
    bool m_buttonDown = false;
    EventDispatcher* m_related = nullptr;
};

}  // namespace velmora::rt
