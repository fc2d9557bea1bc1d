#pragma once
#include "rt/device/AccelerometerEvent.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {

// The motion sensor. A desktop has none, so readings come from outside: the window shell calls
// simulateShake() for its shake key and headless scripts do the same through a script step.
// Every live Accelerometer object receives AccelerometerEvent::UPDATE events, synchronously.
class Accelerometer : public EventDispatcher {
public:
    Accelerometer();
    ~Accelerometer() override;

    // True unless turned off with setSupported(false) (a device without a sensor, for tests).
    static bool isSupported();
    static void setSupported(bool supported);

    bool muted() const { return false; }
    // Kept for callers that ask for a rate; readings still come only from the calls below.
    void setRequestedUpdateInterval(double ms) { m_intervalMs = ms; }
    double requestedUpdateInterval() const { return m_intervalMs; }

    // One shake: a few strong readings on x and y in alternating directions, then the device at
    // rest (0, 0, -1). Nothing happens while unsupported.
    static void simulateShake();
    // Sends one reading to every accelerometer object. Nothing happens while unsupported.
    static void simulateReading(double x, double y, double z);

private:
    double m_intervalMs = 0;
};

}  // namespace velmora::rt
