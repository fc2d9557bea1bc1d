#pragma once
#include <string>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// The on-screen keyboard of a native text input opened or closed.
class SoftKeyboardEvent : public Event {
public:
    explicit SoftKeyboardEvent(std::string type) : Event(std::move(type)) {}

    static constexpr const char* SOFT_KEYBOARD_ACTIVATE = "softKeyboardActivate";
    static constexpr const char* SOFT_KEYBOARD_DEACTIVATE = "softKeyboardDeactivate";
};

}  // namespace velmora::rt
