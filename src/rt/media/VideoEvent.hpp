#pragma once
#include <string>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// Video stream reports. METADATA carries the duration in seconds; the others carry 0.
class VideoEvent : public Event {
public:
    VideoEvent(std::string type, double duration = 0) : Event(std::move(type)), m_duration(duration) {}
    double duration() const { return m_duration; }

    static constexpr const char* METADATA = "metadata";
    // The position reached the end.
    static constexpr const char* PLAY_COMPLETE = "playComplete";
    // play() named no known video.
    static constexpr const char* NOT_FOUND = "streamNotFound";

private:
    double m_duration;
};

}  // namespace velmora::rt
