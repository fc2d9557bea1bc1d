/*
 * Checks easing functions, single tweens and tween sequences against numbers worked out by hand.
 * Most tests animate a Fields map reached through a TweenTarget instead of a display object, so
 * property reads and writes are plain map accesses. The fixture's frame method advances the
 * virtual clock and then calls Tween::updateAll; the results depend on that order, since a tween
 * takes its progress from the current time. Tweens are found again by the address of their target,
 * which is why killTweensOf and isTweening are given f.get().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "rt/time/Clock.hpp"
#include "rt/time/Scheduler.hpp"
#include "rt/tween/Ease.hpp"
#include "rt/tween/Tween.hpp"
#include "rt/tween/TweenSequence.hpp"

using namespace velmora::rt;

namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    double mid;  // value at t = 0.5
};

TEST(Ease, EndPointsAndMidpoints) {
    // The curve 2^(-10t) * sin((t - 0.075) * 2 * pi / 0.3) + 1 at t = 0.5. The sine comes to 0.5,
    // so the result is 0.03125 * 0.5 + 1 = 1.015625, already a little past the end value.
    const double elasticMid = std::pow(2.0, -5) * std::sin((0.5 - 0.075) * 2 * M_PI / 0.3) + 1;
    // The ease-out midpoints follow from 1 - (1 - t)^n: 1 - 0.25 = 0.75 for quadOut and 1 - 0.125
    // = 0.875 for cubicOut.
    const EaseCase cases[] = {
        {"linear", ease::linear, 0.5},
        {"quadOut", ease::quadOut, 0.75},
        {"cubicOut", ease::cubicOut, 0.875},
        {"cubicInOut", ease::cubicInOut, 0.5},
        {"elasticOut", ease::elasticOut, elasticMid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.ease(0), 0);
        EXPECT_DOUBLE_EQ(c.ease(1), 1);
        EXPECT_NEAR(c.ease(0.5), c.mid, 1e-12);
        EXPECT_DOUBLE_EQ(c.ease(-1), 0);  // out of range clamps
        EXPECT_DOUBLE_EQ(c.ease(2), 1);
    }
    EXPECT_EQ(kDefaultEase, &ease::quadOut);
    // The first half is 4t^3, so 4 * 0.015625 = 0.0625; the second half mirrors it, giving 1 -
    // 0.0625 = 0.9375.
    EXPECT_NEAR(ease::cubicInOut(0.25), 0.0625, 1e-12);
    EXPECT_NEAR(ease::cubicInOut(0.75), 0.9375, 1e-12);
    // Elastic overshoots past the end on the way.
    bool overshoots = false;
    for (int i = 1; i < 100; ++i) overshoots |= ease::elasticOut(i / 100.0) > 1.0;
    EXPECT_TRUE(overshoots);
}

// A target with named numeric fields that records how often each was written.
struct Fields {
    std::map<std::string, double> v;
    // Shows that a waiting tween has written nothing at all; a field rewritten with its old value
    // would look the same otherwise.
    int writes = 0;
};

// Each call builds a new TweenTarget, but the address f.get() stays the same, so tweens made from
// separate calls share one target and can overwrite each other. The target holds weak pointers, so
// a tween does not keep the fields alive. The accessors use the locked pointer directly and rely
// on being called while the object still exists.
TweenTarget targetOf(const std::shared_ptr<Fields>& f) {
    std::weak_ptr<Fields> w = f;
    return TweenTarget(
        std::weak_ptr<const void>(f), f.get(),
        [w](std::string_view p) -> std::optional<double> {
            auto s = w.lock();
            auto it = s->v.find(std::string(p));
            // An empty result tells the tween that the target lacks this property; the setter, by
            // contrast, would create it.
            if (it == s->v.end()) return std::nullopt;
            return it->second;
        },
        [w](std::string_view p, double x) {
            auto s = w.lock();
            s->v[std::string(p)] = x;
            ++s->writes;
            return true;
        });
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().setVirtual(true);
        f = std::make_shared<Fields>();
        f->v = {{"x", 0}, {"y", 0}, {"alpha", 1}};
    }
    // One frame of the given length: time moves, then tweens step.
    void frame(std::int64_t ms) {
        Clock::instance().advance(ms);
        Tween::updateAll();
    }
    // The number of frames is rounded up: 250 ms in steps of 100 would be three frames, 300 ms in
    // all.
    void run(std::int64_t totalMs, std::int64_t stepMs = 10) {
        for (std::int64_t t = 0; t < totalMs; t += stepMs) frame(stepMs);
    }
    // Linear by default, unlike a plain TweenVars with its quadOut, so half the time is half the
    // distance and the expected numbers stay simple.
    static TweenVars vars(std::initializer_list<std::pair<std::string, double>> props, Ease e = ease::linear) {
        TweenVars v;
        for (const auto& p : props) v.props.push_back(p);
        v.ease = e;
        return v;
    }
    std::shared_ptr<Fields> f;
};

TEST_F(TweenTest, ToMovesOverTimeEndsExactlyAndCompletesOnce) {
    int updates = 0, completes = 0;
    auto v = vars({{"x", 100}, {"y", -50}});
    v.onUpdate = [&] { ++updates; };
    v.onComplete = [&] { ++completes; };
    auto t = Tween::to(targetOf(f), 1.0, v);
    EXPECT_TRUE(Tween::isTweening(f.get()));
    frame(500);
    EXPECT_NEAR(f->v["x"], 50, 1e-9);
    EXPECT_NEAR(f->v["y"], -25, 1e-9);
    EXPECT_NEAR(t->progress(), 0.5, 1e-9);
    // 999 of 1000 ms: one millisecond short must not complete.
    frame(499);
    EXPECT_EQ(completes, 0);
    frame(1);
    // Compared exactly, because the last step has to land on the end values themselves, without
    // rounding left over from the interpolation.
    EXPECT_EQ(f->v["x"], 100);
    EXPECT_EQ(f->v["y"], -50);
    EXPECT_EQ(completes, 1);
    // One update for each of the three frames, the completing one included.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t->active());
    frame(500);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tween::activeCount(), 0u);
    EXPECT_FALSE(Tween::isTweening(f.get()));
}

TEST_F(TweenTest, DefaultEaseIsQuadOutAndDelayCapturesStartValuesWhenItStarts) {
    TweenVars v;
    v.set("x", 100);
    v.delay = 0.5;
    Tween::to(targetOf(f), 1.0, v);
    frame(250);
    EXPECT_EQ(f->v["x"], 0);
    EXPECT_EQ(f->writes, 0);
    f->v["x"] = 20;  // changed while the tween waits: the motion starts from here
    frame(250);
    // 500 ms is just the end of the delay, so the motion is at its very start.
    EXPECT_NEAR(f->v["x"], 20, 1e-9);
    frame(500);
    // Halfway in time quadOut has covered 0.75 of the way from 20 to 100, which gives 80.
    EXPECT_NEAR(f->v["x"], 20 + 80 * 0.75, 1e-9);
    run(600);
    EXPECT_EQ(f->v["x"], 100);
}

TEST_F(TweenTest, FromShowsStartValuesAtOnceAndReturnsToTheOriginals) {
    f->v["x"] = 300;
    f->v["alpha"] = 0.8;
    auto v = vars({{"x", 0}, {"alpha", 0}});
    v.delay = 0.2;
    int completes = 0;
    v.onComplete = [&] { ++completes; };
    // The given values become the start, and the current ones, 300 and 0.8, are kept as the end.
    Tween::from(targetOf(f), 0.5, v);
    EXPECT_EQ(f->v["x"], 0);  // before any frame, even with a delay
    EXPECT_EQ(f->v["alpha"], 0);
    frame(200);
    EXPECT_NEAR(f->v["x"], 0, 1e-9);
    // 450 ms less the 200 ms delay is half of the 500 ms duration, hence 150 and 0.4.
    frame(250);
    EXPECT_NEAR(f->v["x"], 150, 1e-9);
    EXPECT_NEAR(f->v["alpha"], 0.4, 1e-9);
    run(300);
    EXPECT_EQ(f->v["x"], 300);
    EXPECT_EQ(f->v["alpha"], 0.8);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, NewTweenOverwritesOverlappingPropertiesOfARunningOne) {
    int firstDone = 0, secondDone = 0;
    auto v1 = vars({{"x", 100}, {"y", 100}});
    v1.onComplete = [&] { ++firstDone; };
    auto first = Tween::to(targetOf(f), 1.0, v1);
    frame(500);  // x = y = 50
    auto v2 = vars({{"x", 0}});
    v2.onComplete = [&] { ++secondDone; };
    auto second = Tween::to(targetOf(f), 0.5, v2);
    // x is now halfway from 50 to 0, while the first tween stands at 750 of its 1000 ms and has y
    // at 75.
    frame(250);
    EXPECT_NEAR(f->v["x"], 25, 1e-9);  // the new tween starts from 50, the old one no longer moves x
    EXPECT_NEAR(f->v["y"], 75, 1e-9);  // y keeps moving with the first tween
    run(300);
    EXPECT_EQ(f->v["x"], 0);
    EXPECT_EQ(f->v["y"], 100);
    // Losing x did not end the first tween; it still completes through y.
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);

    // Replacing every property ends the old tween without its completion.
    firstDone = 0;
    auto fade1 = vars({{"alpha", 0}});
    fade1.onComplete = [&] { ++firstDone; };
    auto a = Tween::to(targetOf(f), 1.0, fade1);
    frame(100);
    auto b = Tween::to(targetOf(f), 1.0, vars({{"alpha", 1}}));
    frame(10);
    EXPECT_FALSE(a->active());
    EXPECT_TRUE(b->active());
    run(1200);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(f->v["alpha"], 1);
}

TEST_F(TweenTest, SecondTweenInTheSameFrameReplacesTheFirst) {
    int firstDone = 0;
    auto first = vars({{"x", 100}});
    first.onComplete = [&] { ++firstDone; };
    auto a = Tween::to(targetOf(f), 1.0, first);
    auto b = Tween::to(targetOf(f), 0.5, vars({{"x", -100}}));
    // No frame has run in between, so a tween that has not taken its first step is replaced as
    // well.
    EXPECT_FALSE(a->active());
    run(1000);
    EXPECT_EQ(f->v["x"], -100);
    EXPECT_EQ(firstDone, 0);
}

TEST_F(TweenTest, OverwriteModesAllAndNone) {
    int pendingDone = 0;
    auto later = vars({{"y", 10}});
    later.delay = 1;
    later.onComplete = [&] { ++pendingDone; };
    auto pending = Tween::to(targetOf(f), 0.1, later);
    auto all = vars({{"x", 10}});
    all.overwrite = Overwrite::All;
    Tween::to(targetOf(f), 0.1, all);
    // The two tweens share no property and this one is still in its delay; Overwrite::All ends it
    // all the same.
    EXPECT_FALSE(pending->active());
    run(2000);
    EXPECT_EQ(pendingDone, 0);
    EXPECT_EQ(f->v["y"], 0);
    EXPECT_EQ(f->v["x"], 10);

    auto a = Tween::to(targetOf(f), 1.0, vars({{"x", 110}}));
    frame(10);
    auto none = vars({{"x", -1000}});
    none.overwrite = Overwrite::None;
    auto b = Tween::to(targetOf(f), 1.0, none);
    frame(10);
    // Both drive x, and with Overwrite::None the older one is not ended.
    EXPECT_TRUE(a->active());
    EXPECT_TRUE(b->active());
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    auto other = std::make_shared<Fields>();
    other->v["x"] = 0;
    int done = 0, otherDone = 0;
    auto v = vars({{"x", 100}});
    v.onComplete = [&] { ++done; };
    Tween::to(targetOf(f), 1.0, v);
    auto ov = vars({{"x", 100}});
    ov.onComplete = [&] { ++otherDone; };
    Tween::to(targetOf(other), 1.0, ov);
    frame(300);
    // x is 30 by now, and after the kill the field keeps the value it had reached.
    const double stoppedAt = f->v["x"];
    Tween::killTweensOf(f.get());
    run(1000);
    EXPECT_EQ(f->v["x"], stoppedAt);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(otherDone, 1);  // other targets are untouched

    // Completing jumps to the end values, pending tweens included, and runs onComplete.
    auto a = vars({{"x", 40}});
    a.onComplete = [&] { ++done; };
    Tween::to(targetOf(f), 1.0, a);
    auto b = vars({{"y", 7}});
    b.delay = 5;
    b.onComplete = [&] { ++done; };
    Tween::to(targetOf(f), 1.0, b);
    frame(100);
    // Passing true finishes the tweens instead of dropping them. The y tween is still in its 5 s
    // delay, so it jumps straight to 7.
    Tween::killTweensOf(f.get(), true);
    EXPECT_EQ(f->v["x"], 40);
    EXPECT_EQ(f->v["y"], 7);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Tween::isTweening(f.get()));
    // Long enough to cover the 5 s delay and the 1 s motion, so a leftover tween would run its
    // callback a second time.
    run(7000, 100);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, HandleKillAndComplete) {
    int done = 0;
    auto v = vars({{"x", 10}});
    v.onComplete = [&] { ++done; };
    auto t = Tween::to(targetOf(f), 1.0, v);
    // No frame has run yet, so the tween must reach its end value without having moved. The later
    // complete and kill on the finished handle do nothing.
    t->complete();
    EXPECT_EQ(f->v["x"], 10);
    EXPECT_EQ(done, 1);
    t->complete();
    t->kill();
    EXPECT_EQ(done, 1);
    auto k = Tween::to(targetOf(f), 1.0, vars({{"x", 99}}));
    k->kill();
    run(1100);
    EXPECT_EQ(f->v["x"], 10);
}

TEST_F(TweenTest, QuadraticBezierPathThroughTheControlValue) {
    auto v = vars({{"x", 100}, {"y", 0}});
    // One control value for each property. x passes through 50 at the middle, as on a straight
    // line, so y is what shows the curve: it starts and ends at 0 and reaches 0.5 * 80 = 40.
    v.bezier = {{"x", 50}, {"y", 80}};
    Tween::to(targetOf(f), 1.0, v);
    frame(500);
    // B(0.5) = 0.25 start + 0.5 control + 0.25 end
    EXPECT_NEAR(f->v["x"], 0.25 * 0 + 0.5 * 50 + 0.25 * 100, 1e-9);
    EXPECT_NEAR(f->v["y"], 40, 1e-9);
    frame(250);
    // At t = 0.75 the start and end terms are 0 for y, which leaves the control term, 30.
    EXPECT_NEAR(f->v["y"], 2 * 0.25 * 0.75 * 80, 1e-9);
    frame(250);
    EXPECT_EQ(f->v["x"], 100);
    EXPECT_EQ(f->v["y"], 0);
}

TEST_F(TweenTest, GoneTargetEndsSilently) {
    int done = 0, updates = 0;
    auto v = vars({{"x", 100}});
    v.onComplete = [&] { ++done; };
    v.onUpdate = [&] { ++updates; };
    Tween::to(targetOf(f), 1.0, v);
    frame(100);
    EXPECT_EQ(updates, 1);
    // This was the last strong reference; from here on the tween must neither touch the fields nor
    // run a callback.
    f.reset();
    run(2000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    auto next = vars({{"y", 10}});
    auto first = vars({{"x", 10}});
    // Starts a tween from within updateAll, so the update pass has to cope with tweens being added
    // while it runs.
    first.onComplete = [&] { Tween::to(targetOf(f), 0.1, next); };
    Tween::to(targetOf(f), 0.1, first);
    run(100);
    EXPECT_EQ(f->v["x"], 10);
    EXPECT_TRUE(Tween::isTweening(f.get()));
    run(100);
    EXPECT_EQ(f->v["y"], 10);

    auto self = vars({{"x", 500}});
    // The kill comes after the frame's value has been written, so x stays at 10 + 490 * 0.1 = 59.
    self.onUpdate = [&] { Tween::killTweensOf(f.get()); };
    Tween::to(targetOf(f), 1.0, self);
    frame(100);
    EXPECT_NEAR(f->v["x"], 59, 1e-9);
    run(1000);
    EXPECT_NEAR(f->v["x"], 59, 1e-9);
}

TEST_F(TweenTest, ValueTargetAndZeroDuration) {
    auto coins = std::make_shared<double>(0);
    int done = 0;
    auto v = vars({{"value", 250}});
    v.onComplete = [&] { ++done; };
    Tween::to(TweenTarget::ofValue(coins), 0, v);
    // Time does not move here, yet a zero duration counts as finished at the first update.
    frame(0);
    EXPECT_EQ(*coins, 250);
    EXPECT_EQ(done, 1);
    // A property the target does not have is skipped; the others still move.
    auto mixed = vars({{"nope", 1}, {"value", 0}});
    Tween::to(TweenTarget::ofValue(coins), 0.1, mixed);
    run(100);
    EXPECT_EQ(*coins, 0);
}

TEST_F(TweenTest, EndlessSequenceLoopsUntilCleared) {
    std::vector<double> turns;
    auto seq = TweenSequence::create(targetOf(f), true);
    auto down = vars({{"alpha", 0.2}});
    down.onComplete = [&] { turns.push_back(f->v["alpha"]); };
    auto up = vars({{"alpha", 1}});
    up.onComplete = [&] { turns.push_back(f->v["alpha"]); };
    seq->to(0.5, down).to(0.5, up);
    std::weak_ptr<TweenSequence> weak = seq;
    seq->start();
    seq.reset();  // the running sequence keeps itself alive
    // Enough for five steps of 500 ms, so the last turn recorded is 0.2 and the second step, index
    // 1, is running.
    run(2500);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(turns, (std::vector<double>{0.2, 1, 0.2, 1, 0.2}));
    EXPECT_TRUE(weak.lock()->running());
    EXPECT_EQ(weak.lock()->currentStep(), 1u);
    frame(250);
    // Halfway from 0.2 back to 1, about 0.6; clear leaves the value there.
    const double mid = f->v["alpha"];
    weak.lock()->clear();
    run(2000);
    EXPECT_EQ(f->v["alpha"], mid);
    EXPECT_EQ(turns.size(), 5u);
    // clear made the sequence drop its hold on itself, and the locked pointers above were
    // temporaries, so nothing owns it any more.
    EXPECT_TRUE(weak.expired());
}

TEST_F(TweenTest, SequenceOnceCompletesAndEndsWhenItsStepIsKilledOrCompleted) {
    int done = 0;
    auto seq = TweenSequence::create(targetOf(f));
    seq->to(0.2, vars({{"x", 10}})).to(0.2, vars({{"x", 30}}));
    seq->setOnComplete([&] { ++done; });
    seq->start();
    // Exactly the length of the first step, so x must be at 10 before the second step has moved
    // it.
    run(200);
    EXPECT_EQ(f->v["x"], 10);
    run(200);
    EXPECT_EQ(f->v["x"], 30);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq->running());

    auto loop = TweenSequence::create(targetOf(f), true);
    loop->to(0.2, vars({{"x", 0}})).to(0.2, vars({{"x", 50}}));
    loop->start();
    frame(100);
    // x was on its way from 30 to 0. Finishing the step from outside ends the whole sequence, even
    // a looping one, instead of starting the next step.
    Tween::killTweensOf(f.get(), true);
    EXPECT_EQ(f->v["x"], 0);  // the running step ends at its end value
    EXPECT_FALSE(loop->running());
    EXPECT_FALSE(Tween::isTweening(f.get()));

    // A sequence that has ended can be started again.
    loop->start();
    frame(100);
    Tween::to(targetOf(f), 0.1, vars({{"x", -5}}));  // overwrites the running step
    run(300);
    // The new tween took x, the step's single property, so the step ended without completing and
    // the sequence stopped with it.
    EXPECT_FALSE(loop->running());
    EXPECT_EQ(f->v["x"], -5);
}

}  // namespace
