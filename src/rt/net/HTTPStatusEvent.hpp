#pragma once
#include <string>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// The HTTP status of a finished network load, dispatched before COMPLETE or IO_ERROR.
// File loads from the asset roots report 200 (found) or 404 (missing).
class HTTPStatusEvent : public Event {
public:
    HTTPStatusEvent(std::string type, int status) : Event(std::move(type)), m_status(status) {}
    int status() const { return m_status; }

    static constexpr const char* HTTP_STATUS = "httpStatus";

private:
    int m_status;
};

}  // namespace velmora::rt
