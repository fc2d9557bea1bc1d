/*
 * Supplies the program's time, either from the steady clock or from a counter that advance()
 * moves. In virtual mode advance() drives the Scheduler, hopping from one due time to the next so
 * that delayed calls read their own due time. Wall time is then derived from a pair of base values
 * plus the virtual time elapsed since they were taken.
 */
#include "rt/time/Clock.hpp"

#include <algorithm>

#include "rt/base/WorldRegistry.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora::rt {

Clock& Clock::instance() {
    static Clock c;
    return c;
}

Clock::Clock() : m_start(std::chrono::steady_clock::now()) {
    WorldRegistry::add(this, "clock", WorldRegistry::Kind::Keep, [this] { reset(); });
}

std::int64_t Clock::nowMs() const {
    if (m_virtual) return m_virtualMs;
    auto d = std::chrono::steady_clock::now() - m_start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

void Clock::setVirtual(bool on) {
    if (on == m_virtual) return;
    if (on) {
        // Must be read before m_virtual is set, or nowMs() would return the old counter.
        m_virtualMs = nowMs();
        m_wallBaseMs = m_virtualMs;
        m_wallBase = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        m_virtual = true;
    } else {
        // Keep time monotonic: real time restarts from the virtual reading when that is ahead.
        std::int64_t v = m_virtualMs;
        m_virtual = false;
        std::int64_t real = nowMs();
        // An earlier start makes the elapsed time larger: with v = 5000 and real = 3000 the start
        // moves back 2000 ms and nowMs() reads 5000.
        if (v > real) m_start -= std::chrono::milliseconds(v - real);
    }
}

void Clock::advance(std::int64_t ms) {
    if (!m_virtual || ms < 0) return;
    const std::int64_t target = m_virtualMs + ms;
    if (m_advancing) {
        // Called from inside a delayed call: the outer advance keeps running due calls.
        m_virtualMs = target;
        return;
    }
    m_advancing = true;
    auto& sched = Scheduler::instance();
    for (;;) {
        // Asked again after each pass, so a call scheduled by another call still runs here if it
        // falls due by the target.
        auto next = sched.nextDueMs();
        if (!next || *next > target) break;
        m_virtualMs = std::max(m_virtualMs, *next);
        sched.runDue();
    }
    // A nested advance may have gone past this target: from 0, advance(100) with a call at 40 that
    // advances by 100 ends at 140, not 100.
    m_virtualMs = std::max(m_virtualMs, target);
    m_advancing = false;
}

double Clock::wallSeconds() const {
    if (!m_virtual)
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return m_wallBase + static_cast<double>(m_virtualMs - m_wallBaseMs) / 1000.0;
}

void Clock::setWallBase(double epochSeconds) {
    if (!m_virtual) return;
    m_wallBase = epochSeconds;
    m_wallBaseMs = m_virtualMs;
}

void Clock::holdRealtime() { ++m_holds; }

void Clock::releaseRealtime() {
    if (m_holds > 0) --m_holds;
}

void Clock::reset() {
    setVirtual(false);
    m_holds = 0;
    m_advancing = false;
}

}  // namespace velmora::rt
