/*
 * Builds a repeating timer out of one-shot Scheduler calls, each tick arming the next. m_pendingId
 * holds the armed call, with 0 for none, and the scheduled lambda reaches the timer through a weak
 * pointer to m_self.
 */
#include "rt/time/Timer.hpp"

#include <algorithm>
#include <cmath>

#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora::rt {

Timer::Timer(double delayMs, int repeatCount)
    : m_delay(std::max(1.0, delayMs)), m_repeat(std::max(0, repeatCount)), m_self(std::make_shared<Timer*>(this)) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (running()) return;
    // A timer that has used up its repeats stays stopped until reset() or a higher repeat count.
    if (m_repeat > 0 && m_count >= m_repeat) return;
    schedule(static_cast<double>(Clock::instance().nowMs()) + m_delay);
}

void Timer::stop() {
    if (m_pendingId == 0) return;
    Scheduler::instance().clearTimeout(m_pendingId);
    m_pendingId = 0;
}

void Timer::reset() {
    stop();
    m_count = 0;
}

void Timer::setDelay(double ms) {
    m_delay = std::max(1.0, ms);
    if (running()) {
        stop();
        start();
    }
}

void Timer::setRepeatCount(int n) {
    m_repeat = std::max(0, n);
    if (m_repeat > 0 && m_count >= m_repeat) stop();
}

void Timer::schedule(double dueMs) {
    const double now = static_cast<double>(Clock::instance().nowMs());
    // After a long stall the due time moves up to now, so missed ticks are not replayed one by
    // one.
    m_nextDue = std::max(dueMs, now);
    // The wait rounds up to whole milliseconds but m_nextDue keeps the fraction: a delay of 33.4
    // fires at 34, then 67, without drifting.
    auto wait = static_cast<std::int64_t>(std::ceil(m_nextDue - now));
    std::weak_ptr<Timer*> weak = m_self;
    m_pendingId = Scheduler::instance().setTimeout(wait, [weak] {
        if (auto p = weak.lock()) (*p)->fire();
    });
}

void Timer::fire() {
    m_pendingId = 0;
    ++m_count;
    const bool done = m_repeat > 0 && m_count >= m_repeat;
    // Armed before the dispatch so that a listener calling stop() cancels the next tick.
    if (!done) schedule(m_nextDue + m_delay);
    std::weak_ptr<Timer*> weak = m_self;
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    // A listener may have destroyed the timer, so members must not be touched until this check
    // passes.
    if (!done || weak.expired()) return;
    TimerEvent complete(TimerEvent::TIMER_COMPLETE);
    dispatchEvent(complete);
}

}  // namespace velmora::rt
