#pragma once
#include <string>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// A report from a native extension: a code naming what happened and a free-form level text.
class StatusEvent : public Event {
public:
    StatusEvent(std::string type, std::string code, std::string level)
        : Event(std::move(type)), m_code(std::move(code)), m_level(std::move(level)) {}
    const std::string& code() const { return m_code; }
    const std::string& level() const { return m_level; }

    static constexpr const char* STATUS = "status";

private:
    std::string m_code;
    std::string m_level;
};

}  // namespace velmora::rt
