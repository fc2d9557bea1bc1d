/*
 * Keeps a server time with the local clock reading taken when it was set, and adds the difference
 * on each read.
 */
#include "game/util/ServerTime.hpp"

#include <cmath>

#include "rt/time/Clock.hpp"

namespace velmora {

void ServerTime::setCurrentServerTime(double ms) {
    m_currentServerTime = ms;
    m_time = rt::Clock::instance().nowMs();
}

std::int64_t ServerTime::currentServerTime() const {
    if (!m_currentServerTime || !m_time || !std::isfinite(*m_currentServerTime)) return 0;
    double elapsed = static_cast<double>(rt::Clock::instance().nowMs() - *m_time);
    // Set to 10000 and read 2500 ms later, this gives 12.
    return static_cast<std::int64_t>(std::trunc((*m_currentServerTime + elapsed) / 1000.0));
}

}  // namespace velmora
