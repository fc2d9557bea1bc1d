/*
 * Carries one sensor reading to listeners, with values fixed at construction and read back through
 * getters.
 */
#pragma once
#include <string>

#include "rt/events/Event.hpp"

namespace velmora::rt {

// One accelerometer reading, in g along the device axes.
class AccelerometerEvent : public Event {
public:
    AccelerometerEvent(std::string type, double timestampMs, double x, double y, double z)
        : Event(std::move(type)), m_timestamp(timestampMs), m_x(x), m_y(y), m_z(z) {}
    // Milliseconds as given by the creator; simulateReading() passes the Clock's nowMs(), the same
    // for all objects in one round.
    double timestamp() const { return m_timestamp; }
    double accelerationX() const { return m_x; }
    double accelerationY() const { return m_y; }
    double accelerationZ() const { return m_z; }

    static constexpr const char* UPDATE = "update";

private:
    double m_timestamp;
    double m_x;
    double m_y;
    double m_z;
};

}  // namespace velmora::rt
