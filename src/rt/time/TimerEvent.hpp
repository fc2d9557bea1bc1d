/*
 * Gives timer dispatches an event class of their own, with the type strings that listeners
 * register for.
 */
#pragma once
#include "rt/events/Event.hpp"

namespace velmora::rt {

class TimerEvent : public Event {
public:
    explicit TimerEvent(std::string type) : Event(std::move(type)) {}
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
};

}  // namespace velmora::rt
