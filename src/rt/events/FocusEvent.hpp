#pragma once
#include "rt/events/Event.hpp"

namespace velmora::rt {

// Keyboard focus moved; relatedObject is the other side of the change (may be null).
class FocusEvent : public Event {
public:
    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false,
                        EventDispatcher* related = nullptr)
        : Event(std::move(type), bubbles, cancelable), m_related(related) {}

    EventDispatcher* relatedObject() const { return m_related; }

    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

private:
    EventDispatcher* m_related;
};

}  // namespace velmora::rt
