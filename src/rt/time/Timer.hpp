#pragma once
#include <cstdint>
#include <memory>

#include "rt/events/EventDispatcher.hpp"
#include "rt/time/TimerEvent.hpp"

namespace velmora::rt {

// A repeating timer on the program clock. Every delay milliseconds while running it counts one
// tick and dispatches TimerEvent::TIMER; with a repeat count above 0 it stops after that many
// ticks and then dispatches TIMER_COMPLETE. Ticks are spaced from the previous tick's due time,
// so a late frame does not make the timer drift.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    // Starts (or resumes) counting from now; no effect when already running or when the repeat
    // count has been reached (reset() first).
    void start();
    // Stops without clearing the count.
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return m_pendingId != 0; }
    int currentCount() const { return m_count; }
    double delay() const { return m_delay; }
    // A running timer restarts its current interval with the new delay. Values below 1 ms count as 1.
    void setDelay(double ms);
    int repeatCount() const { return m_repeat; }
    // 0 repeats forever. Setting it at or below the current count stops the timer.
    void setRepeatCount(int n);

private:
    void schedule(double dueMs);
    void fire();
    double m_delay;
    int m_repeat;
    int m_count = 0;
    std::uint64_t m_pendingId = 0;
    double m_nextDue = 0;
    std::shared_ptr<Timer*> m_self;  // lets a pending call see that the timer is gone
};

}  // namespace velmora::rt
