/*
 * Builds a mouse event from a full set of given values. The stage point goes to the base class and
 * is also kept here, so both readings stay available.
 */
#include "game/event/MyMouseEvent.hpp"

namespace velmora {

MyMouseEvent::MyMouseEvent(std::string type, bool bubbles, bool cancelable, double localX, double localY,
                           rt::EventDispatcher* relatedObject, bool ctrlKey, bool altKey, bool shiftKey,
                           bool buttonDown, int delta, bool commandKey, bool controlKey, int clickCount,
                           double stageX, double stageY)
    : rt::MouseEvent(std::move(type), bubbles, cancelable, stageX, stageY),
      m_givenStageX(stageX),
      m_givenStageY(stageY),
      m_ctrlKey(ctrlKey),
      m_altKey(altKey),
      m_shiftKey(shiftKey),
      m_delta(delta),
      m_commandKey(commandKey),
      m_controlKey(controlKey),
      m_clickCount(clickCount) {
    // These values are handed to the base class through its setters; the modifier keys, delta and
    // click count are members here.
    setFixedLocalPoint(localX, localY);
    setRelatedObject(relatedObject);
    setButtonDown(buttonDown);
}

}  // namespace velmora
