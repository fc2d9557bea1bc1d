/*
 * Carries an event's type and flags to listeners and their answers back to the dispatcher. The
 * dispatcher sets target, current target and phase while the event travels; listeners read them
 * and may stop propagation or prevent the default, which only raises flags here. Acting on those
 * flags is left to the dispatching code.
 */
#pragma once
#include <string>

namespace velmora::rt {

// A forward declaration is enough because only pointers are held, and EventDispatcher.hpp itself
// includes this header.
class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// A typed event. Subclasses add payload (MouseEvent, KeyboardEvent, ProgressEvent, ...).
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}
    virtual ~Event() = default;
    // A copy takes the travel state along too: flags, phase and the raw target pointers.
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }
    EventPhase eventPhase() const { return m_phase; }

    void stopPropagation() { m_stop = true; }
    void stopImmediatePropagation() {
        // Both flags are set, so code that checks only propagationStopped also sees the stop.
        m_stop = true;
        m_stopImmediate = true;
    }
    void preventDefault() {
        // On an event that is not cancelable the call is ignored and isDefaultPrevented stays
        // false.
        if (m_cancelable) m_prevented = true;
    }
    bool isDefaultPrevented() const { return m_prevented; }
    bool propagationStopped() const { return m_stop; }
    bool immediatePropagationStopped() const { return m_stopImmediate; }

    // Set by dispatchers while the event travels.
    void setTarget(EventDispatcher* t) { m_target = t; }
    void setCurrentTarget(EventDispatcher* t) { m_currentTarget = t; }
    void setEventPhase(EventPhase p) { m_phase = p; }
    // Clears the propagation flags so one event object can be dispatched again.
    void resetPropagation() {
        // m_prevented is not touched, so a default prevented in an earlier dispatch still counts
        // in the next one.
        m_stop = m_stopImmediate = false;
        m_phase = EventPhase::None;
    }

    // Common event types.
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* INIT = "init";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

private:
    std::string m_type;
    bool m_bubbles;
    bool m_cancelable;
    // Neither pointer owns its dispatcher, and both are null until a dispatch sets them.
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    EventPhase m_phase = EventPhase::None;
    bool m_stop = false;
    bool m_stopImmediate = false;
    bool m_prevented = false;
};

}  // namespace velmora::rt
