#pragma once
#include <string>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// A load failed: no connection, a missing file, a non-2xx status, a time-out or a bad reply.
class IOErrorEvent : public Event {
public:
    explicit IOErrorEvent(std::string type, std::string text = {}) : Event(std::move(type)), m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }

    static constexpr const char* IO_ERROR = "ioError";

private:
    std::string m_text;
};

}  // namespace velmora::rt
