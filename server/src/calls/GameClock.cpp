/*
 * Turns stored stamps and content schedules into current values without reading a clock: the
 * caller passes the time in. Energy rules work in milliseconds and change the PlayerRow they are
 * given, leaving the saving to the caller. Level, drop and season rules take seconds and only
 * answer questions. Windows include their start and exclude their end.
 */
#include "calls/GameClock.hpp"

#include <algorithm>

namespace velmora::server {
namespace {

void settle(int& value, int cap, std::int64_t& stamp, std::int64_t nowMs, int periodSeconds) {
    if (value >= cap || periodSeconds <= 0) {
        // Over the cap (a level-up or a bonus) stays as it is; the timer waits at now.
        stamp = nowMs;
        return;
    }
    const std::int64_t period = static_cast<std::int64_t>(periodSeconds) * 1000;
    if (stamp > nowMs) stamp = nowMs;  // a stamp from a clock that went back counts from now
    // With a 300 s period and 750 s elapsed, 2 points are due and the stamp moves 600 s, so the
    // remaining 150 s count towards the next point.
    const std::int64_t points = (nowMs - stamp) / period;
    if (points <= 0) return;
    // Comparing before adding keeps value within the cap, and the cast below only sees numbers
    // smaller than cap - value.
    if (points >= cap - value) {
        value = cap;
        stamp = nowMs;
    } else {
        value += static_cast<int>(points);
        stamp += points * period;
    }
}

// "H:MM" as seconds of the day, or -1.
int timeOfDay(const std::string& hm) {
    const std::size_t colon = hm.find(':');
    // Requires one or two hour digits and exactly two minute digits: "7:05" passes, "7:5" and
    // "007:05" do not.
    if (colon == std::string::npos || colon == 0 || colon > 2 || hm.size() - colon != 3) return -1;
    int h = 0, m = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (hm[i] < '0' || hm[i] > '9') return -1;
        h = h * 10 + (hm[i] - '0');
    }
    for (std::size_t i = colon + 1; i < hm.size(); ++i) {
        if (hm[i] < '0' || hm[i] > '9') return -1;
        m = m * 10 + (hm[i] - '0');
    }
    if (h > 23 || m > 59) return -1;
    return h * 3600 + m * 60;
}

// Rounds down where C++ division truncates towards zero: -1 / 86400 is 0, but the result here is
// -1, so times before the epoch fall in the previous day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

void GameClock::settleEnergy(PlayerRow& p, std::int64_t nowMs, int energySeconds, int arenaSeconds) {
    settle(p.stamina, p.staminaMax, p.staminaRecover, nowMs, energySeconds);
    settle(p.pvpStamina, p.pvpStaminaMax, p.pvpStaminaRecover, nowMs, arenaSeconds);
}

void GameClock::spendEnergy(PlayerRow& p, int cost, std::int64_t nowMs) {
    // Must run before the subtraction, while the bar still shows as full. Below the cap the stamp
    // is kept, so progress towards the next point is not lost.
    if (p.stamina >= p.staminaMax) p.staminaRecover = nowMs;
    p.stamina = std::max(0, p.stamina - cost);
}

void GameClock::spendArenaEnergy(PlayerRow& p, int cost, std::int64_t nowMs) {
    if (p.pvpStamina >= p.pvpStaminaMax) p.pvpStaminaRecover = nowMs;
    p.pvpStamina = std::max(0, p.pvpStamina - cost);
}

bool GameClock::mapOpenNow(const MapDef& m, std::int64_t now) {
    if (!m.instance || m.startTime < 0) return true;
    if (now < m.startTime) return false;
    if (m.endTime != -1 && now >= m.endTime) return false;
    if (m.continueTime <= 0) return m.endTime != -1;  // no duration: open until the end time, if any
    const std::int64_t length = static_cast<std::int64_t>(m.continueTime) * 3600;
    std::int64_t windowStart = m.startTime;
    if (m.intervalTime > 0) {
        const std::int64_t interval = static_cast<std::int64_t>(m.intervalTime) * 3600;
        // Integer division finds the latest start. With a 24 h interval, a 2 h duration and now 49
        // h after the start, the window began at 48 h and is open until 50 h.
        windowStart += (now - m.startTime) / interval * interval;
    }
    return now < windowStart + length;
}

bool GameClock::dropWindowNow(const MapDef& m, std::int64_t now) {
    const int from = timeOfDay(m.dropStartTime);
    const int to = timeOfDay(m.dropEndTime);
    if (from < 0 || to < 0 || m.droprate <= 1) return false;
    const int t = static_cast<int>(now - floorDiv(now, 86400) * 86400);
    // A start later than the end wraps past midnight: 22:00 to 2:00 holds at 23:00 and 1:00. Equal
    // times give an empty window.
    return from <= to ? (t >= from && t < to) : (t >= from || t < to);
}

bool GameClock::seasonOpen(const ArenaSeason& s, std::int64_t now) {
    if (s.startTime < 0 || now < s.startTime) return false;
    if (s.endTime != -1 && now >= s.endTime) return false;
    if (s.continuedTime <= 0) return false;
    const std::int64_t length = static_cast<std::int64_t>(s.continuedTime) * 3600;
    // A negative pause counts as none. The length is above 0 here, so the modulo below never
    // divides by zero.
    const std::int64_t cycle = length + static_cast<std::int64_t>(std::max(0, s.intervalTime)) * 3600;
    return (now - s.startTime) % cycle < length;
}

std::int64_t GameClock::seasonPeriodsEnded(const ArenaSeason& s, std::int64_t now) {
    if (s.startTime < 0 || s.continuedTime <= 0) return 0;
    if (s.endTime != -1) now = std::min(now, s.endTime);
    const std::int64_t length = static_cast<std::int64_t>(s.continuedTime) * 3600;
    const std::int64_t cycle = length + static_cast<std::int64_t>(std::max(0, s.intervalTime)) * 3600;
    // Needed because the division below truncates: a time before the first end would otherwise
    // already count as 1.
    if (now < s.startTime + length) return 0;
    // With 144 h periods and 24 h pauses, the result is 1 from hour 144 and 2 from hour 312.
    return (now - s.startTime - length) / cycle + 1;
}

std::int64_t GameClock::dayOf(std::int64_t ms) { return floorDiv(ms, 86'400'000); }

}  // namespace velmora::server
