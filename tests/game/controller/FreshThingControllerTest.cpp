/*
 * Checks the news ticker, which moves one line at a time through a text field by shifting its
 * scroll window: from minus the strip width to 0, a hold, then out to the end of the line. The
 * lines come from FreshThingData, and the controller picks the next one when the current line has
 * left. Both are singletons that the fixture destroys around each test. Time is stepped in frames
 * of 0.042 s, so durations are checked as frame counts.
 */
#include <gtest/gtest.h>

#include "../../org/module/ui/common/DialogTestStage.hpp"
#include "game/controller/FreshThingController.hpp"
#include "game/data/FreshThingData.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "org/data/enum/Message.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/time/Scheduler.hpp"

namespace velmora {
namespace {

using testing::DialogStage;

// A hub-bar text strip of the given width on the stage, its text field "_txt" inside.
class Ticker : public ::testing::Test {
protected:
    // Runs after the stage member is built, and TearDown before it is destroyed, so the controller
    // is dropped while its stage still exists.
    void SetUp() override { drop(); }
    void TearDown() override { drop(); }
    static void drop() {
        FreshThingController::destroy();
        FreshThingData::destroy();
        Message::destroy();
    }
    std::shared_ptr<rt::Sprite> strip(double width) {
        auto s = std::make_shared<rt::Sprite>();
        // Replaces the field of any earlier strip, so txt refers to the strip made last.
        txt = std::make_shared<rt::TextField>();
        txt->setName("_txt");
        txt->setWidth(width);
        txt->setHeight(30);
        s->addChild(txt);
        world.stage->addChild(s);
        return s;
    }
    FreshThingController& ticker() { return FreshThingController::instance(); }
    // Frames until the ticker shows a new line (its window jumps back to minus the strip width).
    int framesToNextLine(double stripWidth, int limit) {
        // Steps before it looks, so a call made right at a line's start waits for the following
        // line. The exact comparison works because the window is set to its start value, not moved
        // there. Returns -1 when the limit runs out.
        for (int i = 1; i <= limit; ++i) {
            world.frames(1);
            if (ticker().windowX() == -stripWidth) return i;
        }
        return -1;
    }
    DialogStage world;
    std::shared_ptr<rt::TextField> txt;
};

TEST_F(Ticker, WelcomeLineSlidesInHoldsAndLeavesAtOneStripWidthPerTenSeconds) {
    auto s = strip(300);
    ticker().init(s);
    ASSERT_TRUE(ticker().playing());
    EXPECT_EQ(txt->text(), Message::instance().WELCOME_TEXT);
    EXPECT_DOUBLE_EQ(txt->width(), txt->textWidth() + 10);
    EXPECT_DOUBLE_EQ(ticker().windowX(), -300);
    ASSERT_TRUE(txt->scrollRect().has_value());
    EXPECT_DOUBLE_EQ(txt->scrollRect()->x, -300);

    world.frames(12);  // half of the 1 s slide-in, at constant speed
    EXPECT_NEAR(ticker().windowX(), -150, 15);
    // 25 frames make 1.05 s, just past the slide-in.
    world.frames(13);
    EXPECT_DOUBLE_EQ(ticker().windowX(), 0);
    EXPECT_TRUE(ticker().holding());
    world.frames(45);  // 1.89 s of the hold
    EXPECT_DOUBLE_EQ(ticker().windowX(), 0);
    // 48 frames make 2.016 s, just past the 2 s hold.
    world.frames(3);
    EXPECT_FALSE(ticker().holding());

    // The slide-out takes field width / strip width x 10 s; then the same (only) line comes again.
    const double seconds = txt->width() / 300 * 10;
    const int frames = framesToNextLine(300, 2000);
    EXPECT_NEAR(frames * 0.042, seconds, 0.1);
    EXPECT_EQ(txt->text(), Message::instance().WELCOME_TEXT);
}

TEST_F(Ticker, SlideOutTimeScalesWithTheStripWidth) {
    // The same line on strips of one and two line widths: the narrower strip takes twice as long.
    std::vector<int> durations;
    double lineWidth = 0;
    for (int pass = 0; pass < 2; ++pass) {
        drop();
        // The line's width is known only after init has filled the field, so a first strip serves
        // to measure it and is then thrown away with its controller.
        auto probe = strip(100);
        ticker().init(probe);
        lineWidth = txt->width();
        world.stage->removeChild(probe.get());
        drop();
        const double stripWidth = pass == 0 ? lineWidth : 2 * lineWidth;
        auto s = strip(stripWidth);
        ticker().init(s);
        world.frames(25 + 48);  // slide-in and hold
        ASSERT_FALSE(ticker().holding());
        // A -1 from a missed line would become -0.042 s and fail the checks below.
        durations.push_back(framesToNextLine(stripWidth, 1000));
        world.stage->removeChild(s.get());
    }
    // The time is line width / strip width * 10 s: equal widths give 10 s and a double-width strip
    // gives 5 s.
    EXPECT_NEAR(durations[0] * 0.042, 10, 0.1);
    EXPECT_NEAR(durations[1] * 0.042, 5, 0.1);
}

TEST_F(Ticker, ZeroWidthStripStaysIdle) {
    auto s = strip(0);
    // The slide-out time divides by the strip width, so a strip of 0 must start nothing: the
    // scheduler's count stays as it was before init, and no tween runs.
    const std::size_t pending = rt::Scheduler::instance().pendingCount();
    ticker().init(s);
    world.frames(100);
    EXPECT_FALSE(ticker().playing());
    EXPECT_EQ(rt::Tween::activeCount(), 0u);
    EXPECT_EQ(rt::Scheduler::instance().pendingCount(), pending);
}

TEST_F(Ticker, ServerLinesArrivingMidHoldFollowTheCurrentLine) {
    auto s = strip(300);
    ticker().init(s);
    world.frames(30);
    ASSERT_TRUE(ticker().holding());
    FreshThingData::instance().onFreshThing(WireValue::array(
        {WireValue::array({WireValue::array({"first"}), WireValue::array({""}), WireValue::array({"last"})})}));
    ticker().resetData();
    EXPECT_EQ(txt->text(), Message::instance().WELCOME_TEXT) << "the moving line finishes first";
    ASSERT_GT(framesToNextLine(300, 2000), 0);
    EXPECT_EQ(txt->text(), "last") << "the reply's last usable row comes first";
    ASSERT_GT(framesToNextLine(300, 2000), 0);
    EXPECT_EQ(txt->text(), "first");
    ASSERT_GT(framesToNextLine(300, 2000), 0);
    EXPECT_EQ(txt->text(), "last");
}

TEST_F(Ticker, NoUsableLineShowsTheFallbackTextAgainAndAgain) {
    auto s = strip(300);
    ticker().init(s);
    // The reply's one row is empty, which leaves no line to show.
    FreshThingData::instance().onFreshThing(WireValue::array({WireValue::array({WireValue::array({""})})}));
    ticker().resetData();
    const std::string fallback = LanguageManager::instance().getValueById("UI_0928_28");
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(framesToNextLine(300, 2000), 0);
        EXPECT_EQ(txt->text(), fallback);
    }
}

TEST_F(Ticker, LeavingTheStagePausesAndComingBackStartsTheNextLineFromItsSlideIn) {
    auto s = strip(300);
    ticker().init(s);
    // Ten frames are 0.42 s, so the strip is removed in the middle of its slide-in.
    world.frames(10);
    world.stage->removeChild(s.get());
    EXPECT_FALSE(ticker().playing());
    EXPECT_FALSE(ticker().holding());
    const double x = ticker().windowX();
    world.frames(50);
    EXPECT_DOUBLE_EQ(ticker().windowX(), x) << "no motion while off the stage";
    world.stage->addChild(s);
    EXPECT_TRUE(ticker().playing());
    // The window is back at its start value, not at the x where it was paused.
    EXPECT_DOUBLE_EQ(ticker().windowX(), -300);
}

}  // namespace
}  // namespace velmora
