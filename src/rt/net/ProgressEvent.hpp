#pragma once
#include <cstddef>
#include <string>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// Bytes arrived for a load. bytesTotal is 0 while the size is unknown.
class ProgressEvent : public Event {
public:
    ProgressEvent(std::string type, std::size_t loaded, std::size_t total)
        : Event(std::move(type)), m_loaded(loaded), m_total(total) {}
    std::size_t bytesLoaded() const { return m_loaded; }
    std::size_t bytesTotal() const { return m_total; }

    static constexpr const char* PROGRESS = "progress";

private:
    std::size_t m_loaded;
    std::size_t m_total;
};

}  // namespace velmora::rt
