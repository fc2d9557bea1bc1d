#pragma once
#include <chrono>
#include <cstdint>

namespace velmora::rt {

// The one clock of the program. Timers, delays, tweens, the elapsed-time clock and the server
// clock all read it. In real mode nowMs() follows a monotonic clock from program start; in
// virtual mode (headless runs and tests) time moves only through advance().
class Clock {
public:
    static Clock& instance();

    // Milliseconds since start (monotonic; virtual in virtual mode).
    std::int64_t nowMs() const;
    bool isVirtual() const { return m_virtual; }
    // Switching keeps nowMs() continuous: the virtual time starts from the current reading.
    void setVirtual(bool on);
    // Virtual mode only: moves time forward by ms, stopping at every due delay and timer on the
    // way so they run in due-time order at their own due time. Ignored in real mode or for ms < 0.
    void advance(std::int64_t ms);

    // Seconds since the Unix epoch. In virtual mode it moves with the virtual time, from the wall
    // time at which virtual mode was switched on (or the value given to setWallBase).
    double wallSeconds() const;
    // Virtual mode only: the wall time (epoch seconds) that corresponds to the current nowMs().
    void setWallBase(double epochSeconds);

    // While held (a counter: network requests in flight bump it), a headless loop must not run
    // virtual time faster than real time. hold/release must pair; release below zero is ignored.
    void holdRealtime();
    void releaseRealtime();
    // Convenience for callers that track a flag instead of a count.
    void setRealtimeHold(bool on) { on ? holdRealtime() : releaseRealtime(); }
    bool realtimeHeld() const { return m_holds > 0; }
    int realtimeHolds() const { return m_holds; }

private:
    Clock();  // registers with the world registry: a reset goes back to real mode with no holds
    void reset();
    std::chrono::steady_clock::time_point m_start;
    bool m_virtual = false;
    std::int64_t m_virtualMs = 0;
    double m_wallBase = 0;  // epoch seconds at virtual time m_wallBaseMs
    std::int64_t m_wallBaseMs = 0;
    int m_holds = 0;
    bool m_advancing = false;
};

}  // namespace velmora::rt
