#pragma once
// Every time rule of the game on the server clock (ms since the epoch, the same clock the login
// reply and "synsTime" give the client): energy and arena energy recovery, event-level windows,
// daily drop windows, the arena season and calendar days. Pure functions, so tests can pin times.
#include "Content.hpp"
#include "PlayerStore.hpp"

#include <cstdint>

namespace velmora::server {

class GameClock {
public:
    // Counts the points regained since the recovery stamps: one energy point per `energySeconds`
    // and one arena point per `arenaSeconds` while below the cap; the stamp moves by whole points,
    // and is "now" while the value is at its cap (so the next point takes a full period).
    static void settleEnergy(PlayerRow& p, std::int64_t nowMs, int energySeconds, int arenaSeconds);
    // Spends `cost` energy (caller checked there is enough); a full bar starts its timer now.
    static void spendEnergy(PlayerRow& p, int cost, std::int64_t nowMs);
    static void spendArenaEnergy(PlayerRow& p, int cost, std::int64_t nowMs);

    // True when an event level can be played now: not an event level, or inside the window that began
    // last (start + k x interval hours, lasting `continueTime` hours), before any end time.
    static bool mapOpenNow(const MapDef& map, std::int64_t nowSeconds);
    // True inside the level's daily drop window ("H:MM" to "H:MM", server time of day).
    static bool dropWindowNow(const MapDef& map, std::int64_t nowSeconds);

    // Arena season: open inside a period (`continuedTime` hours from the start, then a pause of
    // `intervalTime` hours, repeating), and the number of periods that have ended by now.
    static bool seasonOpen(const ArenaSeason& s, std::int64_t nowSeconds);
    static std::int64_t seasonPeriodsEnded(const ArenaSeason& s, std::int64_t nowSeconds);

    // Calendar day number (days since the epoch, server time) of a time in ms.
    static std::int64_t dayOf(std::int64_t ms);
};

}  // namespace velmora::server
