#pragma once
#include <string>

#include "rt/events/MouseEvent.hpp"

namespace velmora {

// A mouse event passed on to the object behind a transparent part of a figure: it carries the
// original tap's stage point, which stageX/stageY return whatever object receives it; the
// runtime's own derived point stays readable as superStageX/superStageY.
class MyMouseEvent : public rt::MouseEvent {
public:
    MyMouseEvent(std::string type, bool bubbles, bool cancelable, double localX, double localY,
                 rt::EventDispatcher* relatedObject, bool ctrlKey, bool altKey, bool shiftKey, bool buttonDown,
                 int delta, bool commandKey, bool controlKey, int clickCount, double stageX, double stageY);

    double stageX() const { return m_givenStageX; }
    double stageY() const { return m_givenStageY; }
    double superStageX() const { return derivedStageX(); }
    double superStageY() const { return derivedStageY(); }

    bool ctrlKey() const { return m_ctrlKey; }
    bool altKey() const { return m_altKey; }
    bool shiftKey() const { return m_shiftKey; }
    int delta() const { return m_delta; }
    bool commandKey() const { return m_commandKey; }
    bool controlKey() const { return m_controlKey; }
    int clickCount() const { return m_clickCount; }

private:
    double m_givenStageX;
    double m_givenStageY;
    bool m_ctrlKey;
    bool m_altKey;
    bool m_shiftKey;
    int m_delta;
    bool m_commandKey;
    bool m_controlKey;
    int m_clickCount;
};

}  // namespace velmora
