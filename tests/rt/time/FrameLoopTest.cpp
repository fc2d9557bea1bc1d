/*
 * Checks how FrameLoop runs its hooks: phase order, changes to the hook list while a frame runs,
 * exceptions and nested frames. Hooks record into local vectors and counters, and runFrame is
 * called by hand, so no real frame timing is involved. Frame counts are compared with absolute
 * numbers, so the tests that check them need the shared loop to start at frame zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rt/base/FrameLoop.hpp"
#include "rt/base/Log.hpp"

using namespace velmora::rt;
using Phase = FrameLoop::Phase;

namespace {

class FrameLoopTest : public ::testing::Test {};

TEST_F(FrameLoopTest, PhasesRunInFixedOrderWhateverTheRegistrationOrder) {
    auto& f = FrameLoop::instance();
    std::vector<std::string> ran;
    const std::vector<std::pair<Phase, std::string>> hooks{
        {Phase::Render, "render"},       {Phase::Tweens, "tweens"}, {Phase::Input, "input"},
        {Phase::EnterFrame, "enter"},    {Phase::Loads, "loads"},   {Phase::Timelines, "timelines"},
        {Phase::Timers, "timers"},       {Phase::Input, "input2"},
    };
    // n = n gives each hook its own copy of the name; C++17 does not let a lambda capture a
    // structured binding by its plain name.
    for (const auto& [p, n] : hooks) f.addHook(p, [&ran, n = n] { ran.push_back(n); });
    f.runFrame();
    const std::vector<std::string> want{"input", "input2", "timers", "loads", "timelines", "enter", "tweens", "render"};
    EXPECT_EQ(ran, want);
    EXPECT_EQ(f.frameCount(), 1u);
}

TEST_F(FrameLoopTest, HooksAddedOrRemovedDuringAFrame) {
    auto& f = FrameLoop::instance();
    std::vector<std::string> ran;
    std::uint64_t late = 0;
    f.addHook(Phase::Input, [&] {
        ran.push_back("input");
        // The counter goes up after the hooks, so it is still 0 during the first frame. The Render
        // hook added here waits for the next frame although its phase is yet to come, while the
        // removal takes effect at once.
        if (f.frameCount() == 0) {
            f.addHook(Phase::Render, [&] { ran.push_back("added"); });
            f.removeHook(late);
        }
    });
    late = f.addHook(Phase::Tweens, [&] { ran.push_back("removed"); });
    f.runFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"input"}));
    f.runFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"input", "input", "added"}));
}

TEST_F(FrameLoopTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    auto& f = FrameLoop::instance();
    std::vector<std::string> errors;
    setLogSink([&](LogLevel l, std::string_view, std::string_view m) {
        if (l == LogLevel::Error) errors.emplace_back(m);
    });
    int rendered = 0;
    f.addHook(Phase::EnterFrame, [] { throw std::runtime_error("bad frame"); });
    f.addHook(Phase::Render, [&] { ++rendered; });
    f.runFrame();
    EXPECT_EQ(rendered, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad frame"), std::string::npos);
}

TEST_F(FrameLoopTest, ReentrantFrameIsRefusedAndFrameRateIsClamped) {
    auto& f = FrameLoop::instance();
    int inner = 0;
    f.addHook(Phase::Input, [&] {
        ++inner;
        // Without the refusal this call would recurse without end; it returns with no hook run and
        // no frame counted.
        f.runFrame();
    });
    f.runFrame();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(f.frameCount(), 1u);
    EXPECT_EQ(f.frameRate(), FrameLoop::kActiveFrameRate);
    f.setFrameRate(FrameLoop::kBackgroundFrameRate);
    EXPECT_EQ(f.frameRate(), 4);
    f.setFrameRate(0);
    EXPECT_EQ(f.frameRate(), 1);
    f.setFrameRate(1000);
    EXPECT_EQ(f.frameRate(), 120);
}

}  // namespace
