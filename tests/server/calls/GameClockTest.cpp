// The time rules on a pinned clock: energy recovery, event windows, drop windows, arena season, days.
#include "calls/GameClock.hpp"

#include <gtest/gtest.h>

using namespace velmora::server;

namespace {

// In milliseconds, like the energy stamps; the event, drop and season tests below count in
// seconds.
constexpr std::int64_t kMin = 60 * 1000;

}  // namespace

TEST(ServerGameClock, EnergyRecoversOnePointPerPeriodAndStopsAtTheCap) {
    struct Case {
        const char* what;
        int stamina, cap;
        std::int64_t sinceStampMs;
        int wantStamina;
        std::int64_t wantStampAdvanceMs;  // how far the stamp moved (-1: set to now)
    };
    // The period is 10 minutes. After 25 minutes two points are due and the stamp moves by 20, so
    // the 5 minutes left over still count towards the next point. From 18 of 20, an hour would
    // give six points, but the cap stops it at 20 and the stamp goes to now.
    const std::vector<Case> cases = {
        {"not a full period yet", 5, 20, 9 * kMin + 59'999, 5, 0},
        {"exactly one period", 5, 20, 10 * kMin, 6, 10 * kMin},
        {"two periods and a remainder", 5, 20, 25 * kMin, 7, 20 * kMin},
        {"reaches the cap", 18, 20, 60 * kMin, 20, -1},
        {"already full waits at now", 20, 20, 60 * kMin, 20, -1},
        {"over the cap stays", 25, 20, 60 * kMin, 25, -1},
    };
    const std::int64_t now = 1'800'000'000'000;
    for (const Case& c : cases) {
        PlayerRow p;
        p.stamina = c.stamina;
        p.staminaMax = c.cap;
        p.staminaRecover = now - c.sinceStampMs;
        // The arena gauge is full and stamped now, so only the ordinary energy can move.
        p.pvpStamina = p.pvpStaminaMax = 5;
        p.pvpStaminaRecover = now;
        // The last two arguments are the periods in seconds: 600 for energy, 180 for arena energy.
        GameClock::settleEnergy(p, now, 600, 180);
        EXPECT_EQ(p.stamina, c.wantStamina) << c.what;
        // For the 25 minute case this gives now - 25 + 20 minutes, a stamp 5 minutes old.
        const std::int64_t want = c.wantStampAdvanceMs < 0 ? now : now - c.sinceStampMs + c.wantStampAdvanceMs;
        EXPECT_EQ(p.staminaRecover, want) << c.what;
    }
}

TEST(ServerGameClock, ArenaEnergyUsesItsOwnPeriodAndSpendingStartsTheTimer) {
    const std::int64_t now = 1'800'000'000'000;
    PlayerRow p;
    p.stamina = p.staminaMax = 20;
    p.staminaRecover = now;
    p.pvpStamina = 5;
    p.pvpStaminaMax = 5;
    p.pvpStaminaRecover = now - 100 * kMin;
    // The stamp is 100 minutes old on a full bar. If spending kept it, the next settling would
    // hand the point straight back.
    GameClock::spendArenaEnergy(p, 1, now);
    EXPECT_EQ(p.pvpStamina, 4);
    EXPECT_EQ(p.pvpStaminaRecover, now) << "a full bar starts counting when spent";
    // One millisecond short of the 180 second period, then exactly on it.
    GameClock::settleEnergy(p, now + 3 * kMin - 1, 600, 180);
    EXPECT_EQ(p.pvpStamina, 4);
    GameClock::settleEnergy(p, now + 3 * kMin, 600, 180);
    EXPECT_EQ(p.pvpStamina, 5);
    GameClock::spendEnergy(p, 30, now);
    EXPECT_EQ(p.stamina, 0) << "never below zero";
}

TEST(ServerGameClock, EventWindowsRepeatAndEnd) {
    MapDef m;
    m.instance = true;
    m.startTime = 1'000'000;
    m.continueTime = 10;  // hours
    // The interval runs from one start to the next, not from an end to a start: hour 52 is two
    // hours into the second window and hour 61 is one hour past its end.
    m.intervalTime = 50;  // hours
    const std::int64_t h = 3600;
    struct Case {
        std::int64_t at;
        bool open;
    };
    for (const Case& c : std::vector<Case>{{m.startTime - 1, false},
                                           {m.startTime, true},
                                           {m.startTime + 10 * h - 1, true},
                                           {m.startTime + 10 * h, false},
                                           {m.startTime + 52 * h, true},
                                           {m.startTime + 61 * h, false}})
        EXPECT_EQ(GameClock::mapOpenNow(m, c.at), c.open) << c.at - m.startTime;
    // Hour 55 lies inside the second window, which would run to hour 60, so only the end time can
    // close it.
    m.endTime = m.startTime + 55 * h;
    EXPECT_FALSE(GameClock::mapOpenNow(m, m.startTime + 55 * h)) << "the end time wins over the repeat";
    // An interval of -1 means no repeat and an end of -1 means no end time.
    m.intervalTime = -1;
    m.endTime = -1;
    EXPECT_TRUE(GameClock::mapOpenNow(m, m.startTime + 9 * h));
    EXPECT_FALSE(GameClock::mapOpenNow(m, m.startTime + 52 * h)) << "a one-off window does not repeat";
    MapDef normal;
    EXPECT_TRUE(GameClock::mapOpenNow(normal, 0));
}

TEST(ServerGameClock, DropWindowIsADailyTimeOfDay) {
    MapDef m;
    m.dropStartTime = "12:00";
    m.dropEndTime = "14:00";
    m.droprate = 2;
    const std::int64_t day = 1'767'225'600;  // a midnight
    // The start is inclusive and the end exclusive: 11:59:59 is outside, 12:00:00 inside, 14:00:00
    // outside.
    EXPECT_FALSE(GameClock::dropWindowNow(m, day + 11 * 3600 + 3599));
    EXPECT_TRUE(GameClock::dropWindowNow(m, day + 12 * 3600));
    EXPECT_TRUE(GameClock::dropWindowNow(m, day + 86400 * 3 + 13 * 3600));
    EXPECT_FALSE(GameClock::dropWindowNow(m, day + 14 * 3600));
    m.droprate = 1;
    EXPECT_FALSE(GameClock::dropWindowNow(m, day + 12 * 3600)) << "no bonus without a rate above 1";
    // The rate goes back to 2 so that only the unreadable start time can close the window.
    m.droprate = 2;
    m.dropStartTime = "bad";
    EXPECT_FALSE(GameClock::dropWindowNow(m, day + 12 * 3600));
}

TEST(ServerGameClock, SeasonPeriodsAndPauses) {
    ArenaSeason s;
    s.startTime = 1'000'000;
    s.continuedTime = 144;
    // Here the interval is the pause after the open part, unlike the event windows: 144 + 24 hours
    // make a cycle of 168.
    s.intervalTime = 24;
    const std::int64_t h = 3600;
    EXPECT_FALSE(GameClock::seasonOpen(s, s.startTime - 1));
    EXPECT_TRUE(GameClock::seasonOpen(s, s.startTime));
    // A period counts as ended when its open part ends, not when the next one starts: none at hour
    // 143, one at hour 150, two just before hour 336.
    EXPECT_EQ(GameClock::seasonPeriodsEnded(s, s.startTime + 143 * h), 0);
    EXPECT_FALSE(GameClock::seasonOpen(s, s.startTime + 150 * h)) << "in the pause";
    EXPECT_EQ(GameClock::seasonPeriodsEnded(s, s.startTime + 150 * h), 1);
    EXPECT_TRUE(GameClock::seasonOpen(s, s.startTime + 168 * h));
    EXPECT_EQ(GameClock::seasonPeriodsEnded(s, s.startTime + 2 * 168 * h - 1), 2);
    s.endTime = s.startTime + 100 * h;
    EXPECT_FALSE(GameClock::seasonOpen(s, s.startTime + 100 * h));
}

TEST(ServerGameClock, DaysCountFromMidnight) {
    const std::int64_t midnight = 1'767'225'600'000;
    EXPECT_EQ(GameClock::dayOf(midnight), GameClock::dayOf(midnight + 86'399'999));
    EXPECT_EQ(GameClock::dayOf(midnight) + 1, GameClock::dayOf(midnight + 86'400'000));
}
