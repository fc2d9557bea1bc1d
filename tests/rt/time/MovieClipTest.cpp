/*
 * Exercises MovieClip timelines: stepping and wrapping, labels, stop marks, frame scripts, and
 * children tied to frame ranges. Most tests build a clip, attach something to its frames, move it
 * with advanceFrame or a goto, and read the state straight afterwards, because entering a frame
 * updates children and runs scripts before the call returns. MovieClip::advanceAll instead moves
 * the live clips together by one frame, so a test that calls it has to reckon with the other clips
 * it still holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"

using namespace velmora::rt;

namespace {

// A new clip stands on frame 1 and is already playing, so the tests need no play call to get it
// moving.
std::shared_ptr<MovieClip> clip(int frames) {
    auto c = std::make_shared<MovieClip>();
    c->setTotalFrames(frames);
    return c;
}

DisplayObjectPtr named(const std::string& n) {
    auto s = std::make_shared<Sprite>();
    s->setName(n);
    return s;
}

// Lists names in child index order, so a comparison checks the stacking order as well as which
// children are present.
std::vector<std::string> childNames(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.numChildren(); ++i) out.push_back(c.getChildAt(i)->name());
    return out;
}

TEST(MovieClipTimeline, PlaysOneFramePerPassAndWraps) {
    auto c = clip(3);
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_EQ(c->totalFrames(), 3);
    EXPECT_TRUE(c->isPlaying());
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        c->advanceFrame();
        seen.push_back(c->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));
    c->setLooping(false);
    // The clip is on its last frame with looping off, so this step stops it there instead of
    // wrapping to 1.
    c->advanceFrame();
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_FALSE(c->isPlaying());

    auto single = clip(1);
    single->advanceFrame();
    EXPECT_EQ(single->currentFrame(), 1);
}

TEST(MovieClipTimeline, GotoByNumberAndLabelAndCurrentLabel) {
    auto c = clip(10);
    c->addLabel("up", 1);
    c->addLabel("down", 4);
    c->addLabel("disabled", 8);
    c->addLabel("ignored", 4);  // a second label on a labelled frame is dropped
    ASSERT_EQ(c->currentLabels().size(), 3u);
    EXPECT_EQ(c->currentLabels()[1].name, "down");

    // label is the nearest label at or before the frame; frameLabel is the label on that very
    // frame, or empty. Frame 6 lies after "down" at 4 and before "disabled" at 8, so it gives
    // "down" and an empty frame label.
    struct Case {
        const char* what;
        int frame;
        const char* label;
        const char* frameLabel;
    };
    const Case cases[] = {{"first", 1, "up", "up"},     {"between", 6, "down", ""},    {"label frame", 8, "disabled", "disabled"},
                          {"last", 10, "disabled", ""}, {"above range", 99, "disabled", ""}, {"below range", -3, "up", "up"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c->gotoAndStop(k.frame);
        // Out-of-range numbers are clamped, not refused: 99 goes to 10 and -3 to 1.
        EXPECT_EQ(c->currentFrame(), std::clamp(k.frame, 1, 10));
        EXPECT_EQ(c->currentLabel(), k.label);
        EXPECT_EQ(c->currentFrameLabel(), k.frameLabel);
        EXPECT_FALSE(c->isPlaying());
    }
    EXPECT_TRUE(c->gotoAndPlay("down"));
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_TRUE(c->isPlaying());
    c->advanceFrame();
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_TRUE(c->gotoAndStop("disabled"));
    EXPECT_EQ(c->currentFrame(), 8);
    // An unknown label returns false and changes nothing, not even the play state, so the clip is
    // still stopped on 8 after the failed gotoAndPlay.
    EXPECT_FALSE(c->gotoAndStop("nope"));
    EXPECT_FALSE(c->gotoAndPlay("nope"));
    EXPECT_EQ(c->currentFrame(), 8);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->frameOfLabel("up"), 1);
    EXPECT_EQ(c->frameOfLabel("nope"), std::nullopt);
}

TEST(MovieClipTimeline, StopMarksStopArrivalsButPlayMovesOn) {
    auto c = clip(6);
    c->addStopMark(3);
    c->addStopMark(6);
    c->advanceFrame();
    c->advanceFrame();
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_FALSE(c->isPlaying());
    c->advanceFrame();
    EXPECT_EQ(c->currentFrame(), 3);
    // A mark acts on arrival. Standing on 3 does not stop the clip again, so play and one step get
    // away from it.
    c->play();
    c->advanceFrame();
    EXPECT_EQ(c->currentFrame(), 4);
    c->gotoAndPlay(6);  // arriving by a goto stops too
    EXPECT_FALSE(c->isPlaying());
    EXPECT_EQ(c->currentFrame(), 6);

    // A stop mark on the first frame holds a new clip there.
    auto held = clip(4);
    // The clip already stands on frame 1, so adding the mark there has to stop it at once rather
    // than wait for an arrival.
    held->addStopMark(1);
    EXPECT_FALSE(held->isPlaying());
    MovieClip::advanceAll();
    EXPECT_EQ(held->currentFrame(), 1);
}

TEST(MovieClipTimeline, FrameScriptsRunOnEntryAndMayJump) {
    auto c = clip(5);
    std::vector<int> ran;
    c->addFrameScript(2, [&] { ran.push_back(2); });
    c->addFrameScript(4, [&] {
        ran.push_back(4);
        // The jump enters frame 1 from inside the script of frame 4, so the script of frame 1 runs
        // too. c is captured by reference because a shared_ptr copy stored in the clip's own
        // script would keep the clip alive through itself.
        c->gotoAndStop(1);
    });
    c->addFrameScript(1, [&] { ran.push_back(1); });
    // The steps reach 2, 3 and 4; the jump then stops the clip, so the fourth step does nothing.
    // The script of frame 1 did not run when it was added, although the clip was standing there.
    for (int i = 0; i < 4; ++i) c->advanceFrame();
    EXPECT_EQ(ran, (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(c->currentFrame(), 1);
    EXPECT_FALSE(c->isPlaying());
    c->gotoAndStop(1);  // same frame: no re-entry
    EXPECT_EQ(ran.size(), 3u);
    c->addFrameScript(2, {});  // removed
    c->gotoAndStop(2);
    EXPECT_EQ(ran.size(), 3u);
}

TEST(MovieClipTimeline, FrameRangeChildrenAreThereRightAfterAGoto) {
    auto c = clip(10);
    // A last frame of 0 leaves the range open to the end of the timeline.
    c->addTimelineChild(named("bg"), 1, 0);
    c->addTimelineChild(named("arrow3"), 3, 3);
    c->addTimelineChild(named("mid"), 2, 6);
    c->addTimelineChild(named("top"), 5, 10);
    auto code = named("byCode");
    c->addChild(code);
    // A child added by code sits above the timeline children and stays on top as they come and go.
    EXPECT_EQ(childNames(*c), (std::vector<std::string>{"bg", "byCode"}));

    struct Case {
        int frame;
        std::vector<std::string> names;
    };
    // Timeline children keep the order in which they were added, not the order of their ranges:
    // arrow3 lies below mid although mid starts a frame earlier. The frames are visited forwards
    // and backwards, so the children must follow from the target frame and not from the path to
    // it.
    const Case cases[] = {
        {3, {"bg", "arrow3", "mid", "byCode"}},
        {5, {"bg", "mid", "top", "byCode"}},
        {8, {"bg", "top", "byCode"}},
        {2, {"bg", "mid", "byCode"}},
        {1, {"bg", "byCode"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.frame);
        c->gotoAndStop(k.frame);
        EXPECT_EQ(childNames(*c), k.names);
    }
    c->gotoAndStop(3);
    auto arrow = c->getChildByName("arrow3");
    ASSERT_NE(arrow, nullptr);
    c->gotoAndStop(4);
    EXPECT_EQ(c->getChildByName("arrow3"), nullptr);
    EXPECT_EQ(arrow->parent(), nullptr);
    c->gotoAndStop(3);
    EXPECT_EQ(c->getChildByName("arrow3"), arrow);  // a fixed instance comes back
}

TEST(MovieClipTimeline, FactoryChildIsFreshEachTimeItsRangeIsEntered) {
    auto c = clip(4);
    int made = 0;
    c->addTimelineChild(
        [&]() -> DisplayObjectPtr {
            ++made;
            auto inner = clip(5);
            inner->setName("inner");
            return inner;
        },
        2, 3);
    EXPECT_EQ(made, 0);
    c->gotoAndStop(2);
    auto first = std::dynamic_pointer_cast<MovieClip>(c->getChildByName("inner"));
    ASSERT_NE(first, nullptr);
    // Gives the first instance a state of its own, stopped on frame 4, so that a reused clip would
    // show up below.
    first->gotoAndStop(4);
    c->gotoAndStop(3);
    // Going from 2 to 3 stays inside the range, so the same child remains.
    EXPECT_EQ(c->getChildByName("inner"), first);
    c->gotoAndStop(4);
    EXPECT_EQ(c->getChildByName("inner"), nullptr);
    c->gotoAndStop(2);
    auto second = std::dynamic_pointer_cast<MovieClip>(c->getChildByName("inner"));
    ASSERT_NE(second, nullptr);
    // first still holds the old clip, so the new one cannot have been given the same address.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(made, 2);
}

TEST(MovieClipTimeline, KeysInterpolateLinearlyAndHoldOutsideThem) {
    auto c = clip(11);
    auto child = named("k");
    child->setY(7);
    FrameKey a;
    a.frame = 1;
    a.x = 0;
    a.alpha = 0;
    // This key sets no alpha, so alpha runs straight from 0 at frame 1 to 1 at frame 9, past this
    // key.
    FrameKey b;
    b.frame = 5;
    b.x = 100;
    b.scaleX = 2;
    FrameKey d;
    d.frame = 9;
    d.x = 20;
    d.alpha = 1;
    c->addTimelineChild(child, 1, 0, {a, b, d});
    struct Case {
        int frame;
        double x, alpha, scaleX;
    };
    // x at frame 3 is halfway from 0 to 100, and at frame 7 halfway from 100 to 20, which is 60.
    // alpha at frame 3 is 2 / 8 = 0.25. scaleX has a single key, at 5, and holds its 2 on both
    // sides; frame 11 keeps the values of the last keys.
    const Case cases[] = {{1, 0, 0, 2}, {3, 50, 0.25, 2}, {5, 100, 0.5, 2}, {7, 60, 0.75, 2}, {9, 20, 1, 2}, {11, 20, 1, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.frame);
        c->gotoAndStop(k.frame);
        EXPECT_NEAR(child->x(), k.x, 1e-9);
        EXPECT_NEAR(child->alpha(), k.alpha, 1e-9);
        EXPECT_NEAR(child->scaleX(), k.scaleX, 1e-9);
        EXPECT_EQ(child->y(), 7);  // not keyed: left alone
    }
}

TEST(MovieClipTimeline, NestedTimelinesRunIndependently) {
    auto outer = clip(4);
    auto inner = clip(3);
    outer->addTimelineChild(inner, 1, 0);
    // Stopping the parent does not stop the child: two passes still take inner from 1 to 3.
    outer->stop();
    MovieClip::advanceAll();
    MovieClip::advanceAll();
    EXPECT_EQ(outer->currentFrame(), 1);
    EXPECT_EQ(inner->currentFrame(), 3);
    inner->stop();
    outer->play();
    MovieClip::advanceAll();
    EXPECT_EQ(outer->currentFrame(), 2);
    EXPECT_EQ(inner->currentFrame(), 3);

    // A clip that appears during the pass starts moving from the next pass.
    auto host = clip(2);
    host->addTimelineChild(
        [] {
            auto n = clip(5);
            n->setName("late");
            return std::static_pointer_cast<DisplayObject>(n);
        },
        2, 2);
    MovieClip::advanceAll();
    auto late = std::dynamic_pointer_cast<MovieClip>(host->getChildByName("late"));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->currentFrame(), 1);
    MovieClip::advanceAll();  // host wraps to 1 (late leaves); late itself was dropped
    EXPECT_EQ(host->getChildByName("late"), nullptr);
}

TEST(MovieClipTimeline, ClipsRemovedDuringAPassAreSkipped) {
    auto a = clip(3);
    auto b = clip(3);
    const auto before = MovieClip::liveClipCount();
    // Drops the only reference to b while advanceAll is under way, so the pass must not go on to
    // use a clip that is gone. The live count falling by one shows that the bookkeeping of live
    // clips does not own them.
    a->addFrameScript(2, [&] { b.reset(); });
    MovieClip::advanceAll();
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(MovieClip::liveClipCount(), before - 1);
    EXPECT_EQ(a->currentFrame(), 2);
}

TEST(MovieClipTimeline, TimelineChildrenReachTheStage) {
    Stage stage;
    auto c = clip(3);
    stage.addChild(c);
    int arrivals = 0, departures = 0;
    auto child = named("onStage");
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++arrivals; });
    child->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++departures; });
    // The clip is on the stage already, so entering frame 2 brings the child onto the stage and
    // entering frame 3 takes it off, with one event each.
    c->addTimelineChild(child, 2, 2);
    c->gotoAndStop(2);
    EXPECT_EQ(child->stage(), &stage);
    c->gotoAndStop(3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(departures, 1);
}

}  // namespace
