#pragma once
#include <cstdint>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// A key press or release; bubbles and is cancelable (the back key's default is leaving the app).
class KeyboardEvent : public Event {
public:
    explicit KeyboardEvent(std::string type, std::uint32_t keyCode = 0, std::uint32_t charCode = 0,
                           bool bubbles = true, bool cancelable = true)
        : Event(std::move(type), bubbles, cancelable), m_keyCode(keyCode), m_charCode(charCode) {}

    std::uint32_t keyCode() const { return m_keyCode; }
    std::uint32_t charCode() const { return m_charCode; }

    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

private:
    std::uint32_t m_keyCode;
    std::uint32_t m_charCode;
};

}  // namespace velmora::rt
