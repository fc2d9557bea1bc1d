/*
 * Drives the shared Clock in virtual mode and checks what Scheduler delays and Timer events do as
 * time is moved by hand. Clock::advance is what drives these tests: it steps the clock to the due
 * times on its way and runs the calls found there, so timers tick without real waiting. Clock and
 * Scheduler are singletons, so times are compared as offsets from a start point taken in SetUp.
 * Where pendingCount is compared with an exact number, no call from elsewhere may still be
 * waiting.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rt/base/Log.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/time/Timer.hpp"

using namespace velmora::rt;

namespace {

class VirtualClockTest : public ::testing::Test {
protected:
    // Virtual mode has to be on before the start time is read, so that m_t0 and the later readings
    // come from the same time source.
    void SetUp() override {
        Clock::instance().setVirtual(true);
        m_t0 = Clock::instance().nowMs();
    }
    std::int64_t elapsed() const { return Clock::instance().nowMs() - m_t0; }
    std::int64_t m_t0 = 0;
};

TEST_F(VirtualClockTest, VirtualTimeMovesOnlyByAdvance) {
    auto& c = Clock::instance();
    EXPECT_TRUE(c.isVirtual());
    const auto start = c.nowMs();
    EXPECT_EQ(c.nowMs(), start);
    c.advance(250);
    EXPECT_EQ(c.nowMs(), start + 250);
    c.advance(-100);  // ignored
    EXPECT_EQ(c.nowMs(), start + 250);

    const double wall = c.wallSeconds();
    c.advance(1500);
    // Wall time follows the virtual clock: 1500 ms forward is 1.5 s.
    EXPECT_NEAR(c.wallSeconds() - wall, 1.5, 1e-9);
    // Sets the wall time at this moment, so 2000 ms later it reads 1000 + 2 = 1002 s.
    c.setWallBase(1000.0);
    c.advance(2000);
    EXPECT_NEAR(c.wallSeconds(), 1002.0, 1e-9);
}

TEST_F(VirtualClockTest, LeavingVirtualModeNeverGoesBackInTime) {
    auto& c = Clock::instance();
    c.advance(60'000);
    const auto virtualNow = c.nowMs();
    c.setVirtual(false);
    EXPECT_GE(c.nowMs(), virtualNow);
    c.advance(1000);  // real mode: no effect
    // Holds as long as less than a second of real time has passed since the switch; an advance
    // that still worked would push the clock past this bound.
    EXPECT_LT(c.nowMs(), virtualNow + 1000);
}

TEST_F(VirtualClockTest, RealtimeHoldCountsAndNeverGoesNegative) {
    auto& c = Clock::instance();
    EXPECT_FALSE(c.realtimeHeld());
    c.holdRealtime();
    c.setRealtimeHold(true);
    // Both ways of holding feed one counter, so it takes two releases, of either kind, to end the
    // hold.
    EXPECT_EQ(c.realtimeHolds(), 2);
    c.releaseRealtime();
    EXPECT_TRUE(c.realtimeHeld());
    c.setRealtimeHold(false);
    c.releaseRealtime();  // an extra release is ignored
    EXPECT_EQ(c.realtimeHolds(), 0);
    // Had the extra release taken the count to -1, this hold would bring it to 0 and realtimeHeld
    // would be false.
    c.holdRealtime();
    EXPECT_TRUE(c.realtimeHeld());
    c.releaseRealtime();
}

TEST_F(VirtualClockTest, DelaysRunInDueOrderTiesInCreationOrderAtTheirOwnTime) {
    auto& s = Scheduler::instance();
    std::vector<std::pair<std::string, std::int64_t>> ran;
    // The name is captured by value because the parameter is gone once rec returns. elapsed() is
    // read when the call runs, so a recorded 10 shows that the clock stood at that call's due time
    // and not at the end of the advance.
    auto rec = [&](std::string name) {
        return [&ran, this, name] { ran.emplace_back(name, elapsed()); };
    };
    s.setTimeout(30, rec("c30"));
    s.setTimeout(10, rec("a10"));
    s.setTimeout(10, rec("b10"));
    s.setTimeout(20, rec("x20"));
    s.setTimeout(-5, rec("neg"));  // counts as 0
    // Runs the calls due at 0, 10, 10 and 20, then leaves the clock at 25, the time asked for,
    // rather than at the last due time.
    Clock::instance().advance(25);
    std::vector<std::pair<std::string, std::int64_t>> want{{"neg", 0}, {"a10", 10}, {"b10", 10}, {"x20", 20}};
    EXPECT_EQ(ran, want);
    EXPECT_EQ(elapsed(), 25);
    // 25 + 5 is exactly 30, so a call is due at its time and not just after it.
    Clock::instance().advance(5);
    ASSERT_EQ(ran.size(), 5u);
    EXPECT_EQ(ran.back(), (std::pair<std::string, std::int64_t>{"c30", 30}));
    EXPECT_EQ(s.pendingCount(), 0u);
}

TEST_F(VirtualClockTest, ClearTimeoutCancelsAndIgnoresUnknownIds) {
    auto& s = Scheduler::instance();
    int a = 0, b = 0;
    auto ida = s.setTimeout(100, [&] { ++a; });
    auto idb = s.setTimeout(100, [&] { ++b; });
    // Ids are non-zero, so 0 can stand for "no delay set" and clearing it does nothing.
    EXPECT_NE(ida, 0u);
    EXPECT_NE(ida, idb);
    EXPECT_TRUE(s.pending(ida));
    s.clearTimeout(ida);
    s.clearTimeout(0);
    s.clearTimeout(999999);
    EXPECT_FALSE(s.pending(ida));
    Clock::instance().advance(100);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    s.clearTimeout(idb);  // finished: ignored
    EXPECT_FALSE(s.pending(idb));
}

TEST_F(VirtualClockTest, RunDueRunsOnlyWhatIsDueAndNotCallsAddedDuringThePass) {
    auto& s = Scheduler::instance();
    std::vector<std::string> ran;
    s.setTimeout(10, [&] {
        ran.push_back("first");
        s.setTimeout(0, [&] { ran.push_back("zero"); });
    });
    s.setTimeout(50, [&] { ran.push_back("late"); });
    Clock::instance().advance(0);
    EXPECT_TRUE(ran.empty());
    // advance keeps stepping at t=10 until the zero delay added by the first call has run.
    Clock::instance().advance(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "zero"}));
    // A single runDue pass leaves calls added during the pass for the next pass.
    s.setTimeout(0, [&] { ran.push_back("direct"); });
    s.setTimeout(0, [&] {
        ran.push_back("outer");
        s.setTimeout(0, [&] { ran.push_back("inner"); });
    });
    // The clock stands at 10, so this pass runs "direct" and "outer" while "late" waits for 50.
    // "inner" is due at once but was added during the pass.
    s.runDue();
    EXPECT_EQ(ran.back(), "outer");
    s.runDue();
    EXPECT_EQ(ran.back(), "inner");
    EXPECT_TRUE(s.pending(s.setTimeout(1, [] {})));
}

TEST_F(VirtualClockTest, CancelFromInsideAnEarlierCall) {
    auto& s = Scheduler::instance();
    int later = 0;
    std::uint64_t victim = 0;
    // victim is captured by reference because its id exists only after the next statement. Both
    // calls are due at 5 and run in creation order, so the cancel must still take effect on a call
    // that is already due.
    s.setTimeout(5, [&] { s.clearTimeout(victim); });
    victim = s.setTimeout(5, [&] { ++later; });
    Clock::instance().advance(10);
    EXPECT_EQ(later, 0);
}

TEST_F(VirtualClockTest, AThrowingCallIsLoggedAndTheRestStillRun) {
    std::vector<std::string> errors;
    setLogSink([&](LogLevel l, std::string_view, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    int after = 0;
    // The exception stops this one call; the call due at 2 still runs, and the exception text
    // reaches the log sink.
    Scheduler::instance().setTimeout(1, [] { throw std::runtime_error("boom"); });
    Scheduler::instance().setTimeout(2, [&] { ++after; });
    Clock::instance().advance(5);
    EXPECT_EQ(after, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

struct TimerLog {
    std::vector<std::pair<std::string, std::int64_t>> events;
};

// Records ticks and completion with the time since t0. The listeners keep references to t and log,
// so both must live as long as events can fire. The tick name uses currentCount at dispatch, so a
// first entry of "tick1" shows that the count goes up before the event is sent.
void listen(Timer& t, TimerLog& log, std::int64_t t0) {
    t.addEventListener(TimerEvent::TIMER, [&log, t0, &t](Event& e) {
        EXPECT_EQ(e.target(), &t);
        log.events.emplace_back("tick" + std::to_string(t.currentCount()), Clock::instance().nowMs() - t0);
    });
    t.addEventListener(TimerEvent::TIMER_COMPLETE, [&log, t0](Event&) {
        log.events.emplace_back("complete", Clock::instance().nowMs() - t0);
    });
}

TEST_F(VirtualClockTest, TimerWithRepeatCountTicksThenCompletes) {
    Timer t(100, 3);
    TimerLog log;
    listen(t, log, m_t0);
    EXPECT_FALSE(t.running());
    t.start();
    EXPECT_TRUE(t.running());
    // Far more time than three intervals need: completion follows the third tick at the same 300
    // ms, and nothing comes after it.
    Clock::instance().advance(1000);
    std::vector<std::pair<std::string, std::int64_t>> want{
        {"tick1", 100}, {"tick2", 200}, {"tick3", 300}, {"complete", 300}};
    EXPECT_EQ(log.events, want);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
    t.start();  // count reached: stays stopped until reset
    EXPECT_FALSE(t.running());
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    Clock::instance().advance(100);
    EXPECT_EQ(t.currentCount(), 1);
}

TEST_F(VirtualClockTest, TimerStopKeepsCountResetClearsItStartRestartsTheInterval) {
    Timer t(100);
    TimerLog log;
    listen(t, log, m_t0);
    t.start();
    // Ticks at 100 and 200 leave 50 ms of the third interval used up. stop drops that part, so the
    // restart at 750 waits a full 100 ms.
    Clock::instance().advance(250);
    EXPECT_EQ(t.currentCount(), 2);
    t.stop();
    EXPECT_FALSE(t.running());
    Clock::instance().advance(500);
    EXPECT_EQ(t.currentCount(), 2);
    t.start();  // at 750: next tick at 850
    Clock::instance().advance(99);
    EXPECT_EQ(t.currentCount(), 2);
    Clock::instance().advance(1);
    EXPECT_EQ(t.currentCount(), 3);
    EXPECT_EQ(log.events.back(), (std::pair<std::string, std::int64_t>{"tick3", 850}));
    t.reset();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 0);
    Clock::instance().advance(1000);
    EXPECT_EQ(t.currentCount(), 0);
    EXPECT_EQ(t.repeatCount(), 0);
}

TEST_F(VirtualClockTest, TimerStoppedOrDestroyedInsideItsListener) {
    Timer t(50);
    int ticks = 0;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) {
        // Stopping inside the second tick must prevent the next one; 1000 ms would otherwise give
        // 20 ticks.
        if (++ticks == 2) t.stop();
    });
    t.start();
    Clock::instance().advance(1000);
    EXPECT_EQ(ticks, 2);

    auto owned = std::make_unique<Timer>(10, 2);
    int completes = 0;
    owned->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    // Destroys the timer while it is dispatching its own first tick, so once the listener returns
    // the timer must not touch its members, schedule the second tick or send the completion.
    owned->addEventListener(TimerEvent::TIMER, [&](Event&) { owned.reset(); });
    owned->start();
    Clock::instance().advance(100);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(Scheduler::instance().pendingCount(), 0u);
}

TEST_F(VirtualClockTest, DestroyedTimerLeavesNothingPendingAndSetDelayRestarts) {
    {
        Timer t(100);
        t.start();
        // A running timer keeps exactly one call in the Scheduler. The destructor has to cancel
        // it, or the call would reach a dead timer.
        EXPECT_EQ(Scheduler::instance().pendingCount(), 1u);
    }
    EXPECT_EQ(Scheduler::instance().pendingCount(), 0u);

    Timer t(1000);
    t.start();
    Clock::instance().advance(400);
    t.setDelay(200);  // the current interval restarts from now (400) with the new delay
    Clock::instance().advance(199);
    EXPECT_EQ(t.currentCount(), 0);
    // 400 + 200 = 600, whereas the old delay would have ticked at 1000.
    Clock::instance().advance(1);
    EXPECT_EQ(t.currentCount(), 1);
    EXPECT_DOUBLE_EQ(t.delay(), 200);
    t.setRepeatCount(1);  // count reached: stops
    EXPECT_FALSE(t.running());
}

}  // namespace
