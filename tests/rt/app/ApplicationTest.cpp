/*
 * Runs Application without a window and checks what it sets up, the order of work within a frame,
 * and the events for activation, quitting and the back key. Application, Clock, Scheduler and
 * FrameLoop are reached as process-wide instances, so each test builds its own Application as a
 * local and lets it go at the end. Frames are run one at a time through FrameLoop, or by run()
 * when there is no script.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rt/app/Application.hpp"
#include "rt/base/FrameLoop.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/Keyboard.hpp"
#include "rt/events/KeyboardEvent.hpp"
#include "rt/net/AssetRoots.hpp"
#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Tween.hpp"

using namespace velmora::rt;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Starts from a missing folder, so the later check that the data folder exists shows that
    // Application made it.
    void SetUp() override {
        m_dir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-data" / "rt_app_test";
        std::filesystem::remove_all(m_dir);
    }
    AppOptions headless() {
        AppOptions o;
        o.headless = true;
        o.dataDir = m_dir / "data";
        return o;
    }
    std::filesystem::path m_dir;
};

TEST_F(ApplicationTest, HeadlessSetsUpClockDataDirAssetsAndCurrent) {
    auto o = headless();
    o.assets = {m_dir / "first", m_dir / "second"};
    {
        Application app(o);
        EXPECT_EQ(Application::current(), &app);
        EXPECT_TRUE(Clock::instance().isVirtual());
        EXPECT_TRUE(std::filesystem::is_directory(m_dir / "data"));
        EXPECT_EQ(app.dataDir(), m_dir / "data");
        auto roots = AssetRoots::roots();
        // The folders from the options come first and in their order; at least one further root
        // follows them.
        ASSERT_GE(roots.size(), 3u);
        EXPECT_EQ(roots[0], m_dir / "first");
        EXPECT_EQ(roots[1], m_dir / "second");
        EXPECT_EQ(app.stage().stageWidth(), 640);
        EXPECT_EQ(app.stage().stageHeight(), 960);
        EXPECT_EQ(app.run(), 0);  // headless without a script: one frame
    }
    // The destructor has run at the end of the inner block: there is no current application and
    // the clock is back on real time.
    EXPECT_EQ(Application::current(), nullptr);
    EXPECT_FALSE(Clock::instance().isVirtual());
}

TEST_F(ApplicationTest, FramePhasesReachTimersClipsEnterFrameAndTweens) {
    Application app(headless());
    std::vector<std::string> order;
    auto clip = std::make_shared<MovieClip>();
    clip->setTotalFrames(3);
    // The clip starts on frame 1, so a single frame step brings it to frame 2 and runs this
    // script.
    clip->addFrameScript(2, [&] { order.push_back("timeline"); });
    app.stage().addChild(clip);
    Scheduler::instance().setTimeout(0, [&] { order.push_back("delay"); });
    auto value = std::make_shared<double>(0);
    TweenVars v;
    v.set("value", 1);
    v.onUpdate = [&] { order.push_back("tween"); };
    Tween::to(TweenTarget::ofValue(value), 1.0, v);
    clip->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("enterFrame"); });
    // One frame is enough for all four: the timeout of 0 is due at once, and the tween updates on
    // its first step.
    FrameLoop::instance().runFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"delay", "timeline", "enterFrame", "tween"}));
}

TEST_F(ApplicationTest, LifecycleEventsAndFrameRates) {
    Application app(headless());
    std::vector<std::string> onApp, onStage;
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::EXITING}) {
        // The type is captured by value because the loop variable changes, while the lists are
        // captured by reference so that they outlive each pass.
        app.addEventListener(type, [&onApp, type](Event&) { onApp.emplace_back(type); });
        app.stage().addEventListener(type, [&onStage, type](Event&) { onStage.emplace_back(type); });
    }
    EXPECT_TRUE(app.active());
    app.activate();  // already active: nothing
    app.deactivate();
    EXPECT_EQ(app.stage().frameRate(), 4);
    EXPECT_EQ(FrameLoop::instance().frameRate(), 4);
    // 1000 ms / 4 frames. Activating again brings back the 24 frames per second from before.
    EXPECT_DOUBLE_EQ(app.frameIntervalMs(), 250);
    app.deactivate();
    app.activate();
    EXPECT_EQ(app.stage().frameRate(), 24);
    // A second quit sends no second event, just as the repeated activate and deactivate calls
    // above add nothing to the lists.
    app.quit(3);
    app.quit(4);
    EXPECT_TRUE(app.quitting());
    const std::vector<std::string> want{"deactivate", "activate", "exiting"};
    EXPECT_EQ(onApp, want);
    EXPECT_EQ(onStage, want);

    // The loop follows a frame rate set on the stage.
    app.stage().setFrameRate(12);
    // The new rate reaches the loop when a frame runs.
    FrameLoop::instance().runFrame();
    EXPECT_EQ(FrameLoop::instance().frameRate(), 12);
}

TEST_F(ApplicationTest, BackKeyIsACancelableKeyDownOnTheStage) {
    Application app(headless());
    int seen = 0;
    bool prevent = true;
    app.stage().addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        EXPECT_EQ(k.keyCode(), Keyboard::BACK);
        EXPECT_TRUE(k.cancelable());
        ++seen;
        if (prevent) k.preventDefault();
    });
    // The result tells whether the key was left unhandled: false after preventDefault, true
    // without it. The listener reads the flag by reference, so one listener serves both presses.
    EXPECT_FALSE(app.pressBack());
    prevent = false;
    EXPECT_TRUE(app.pressBack());
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(app.quitting());  // headless: an unhandled back only logs
}

}  // namespace
