/*
 * Runs tweens on a real Sprite to check how named properties reach a display object: transform,
 * size, alpha with visibility, tint and clip rectangle. The fixture puts the clock in virtual
 * mode, and its run method moves time in 10 ms steps with Tween::updateAll after each, in place of
 * a frame loop. Tweens do not keep the sprite alive, so the fixture's pointer decides when the
 * node goes away.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/time/Clock.hpp"
#include "rt/tween/Tween.hpp"
#include "rt/tween/TweenSequence.hpp"

using namespace velmora::rt;

namespace {

class DisplayTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::instance().setVirtual(true);
        sprite = std::make_shared<Sprite>();
        auto body = std::make_shared<Shape>();
        body->graphics().beginFill(0xFFFFFF);
        // The 100 x 50 body gives the sprite a natural size, which a target width or height needs
        // to be turned into a scale.
        body->graphics().drawRect(0, 0, 100, 50);
        body->graphics().endFill();
        sprite->addChild(body);
    }
    void run(std::int64_t ms) {
        // Time moves before the tweens step, so each update sees the new time. A length that is
        // not a multiple of 10 is rounded up to the next step.
        for (std::int64_t t = 0; t < ms; t += 10) {
            Clock::instance().advance(10);
            Tween::updateAll();
        }
    }
    std::shared_ptr<Sprite> sprite;
};

TEST_F(DisplayTweenTest, TransformSizeAndScaleProperties) {
    TweenVars v;
    v.set("x", 40).set("y", -20).set("rotation", 90);
    v.ease = ease::linear;
    Tween::to(sprite, 1.0, v);  // a display object converts to its tween target
    run(500);
    EXPECT_NEAR(sprite->x(), 20, 1e-9);
    EXPECT_NEAR(sprite->rotation(), 45, 1e-9);
    run(500);
    EXPECT_DOUBLE_EQ(sprite->x(), 40);
    EXPECT_DOUBLE_EQ(sprite->y(), -20);
    EXPECT_DOUBLE_EQ(sprite->rotation(), 90);

    sprite->setRotation(0);
    TweenVars wide;
    wide.set("width", 300).set("height", 25);
    Tween::to(sprite, 0.5, wide);
    // Size is reached through the scale: 300 / 100 = 3 and 25 / 50 = 0.5.
    run(500);
    EXPECT_NEAR(sprite->width(), 300, 1e-6);
    EXPECT_NEAR(sprite->scaleX(), 3, 1e-9);
    EXPECT_NEAR(sprite->scaleY(), 0.5, 1e-9);

    // "scale" moves both axes, each back to its own value.
    TweenVars s;
    s.set("scale", 1.2).ease = ease::elasticOut;
    // Writes 1.2 to both axes before any update and keeps 3 and 0.5 separately as the values to
    // return to.
    Tween::from(sprite, 0.6, s);
    EXPECT_DOUBLE_EQ(sprite->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(sprite->scaleY(), 1.2);
    run(600);
    EXPECT_NEAR(sprite->scaleX(), 3, 1e-9);
    EXPECT_NEAR(sprite->scaleY(), 0.5, 1e-9);
}

TEST_F(DisplayTweenTest, AutoAlphaShowsOnFadeInAndHidesAtTheEndOfAFadeOut) {
    sprite->setAlpha(0);
    sprite->setVisible(false);
    TweenVars in;
    in.set("autoAlpha", 1);
    Tween::to(sprite, 0.5, in);
    // Visibility has to come on early in the fade, or the fade itself would not be seen.
    run(20);
    EXPECT_TRUE(sprite->visible());
    run(500);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 1);
    TweenVars out;
    out.set("autoAlpha", 0);
    Tween::to(sprite, 0.5, out);
    run(250);
    EXPECT_TRUE(sprite->visible());
    // 250 + 300 passes the 500 ms end, where the sprite is hidden; halfway it had to stay visible.
    run(300);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0);
    EXPECT_FALSE(sprite->visible());
}

TEST_F(DisplayTweenTest, TintMovesTheColourTransformAndBack) {
    TweenVars red;
    red.tint = TintTo{0xFF0000, 1.0};
    red.ease = ease::linear;
    Tween::to(sprite, 1.0, red);
    run(500);
    EXPECT_NEAR(sprite->colorTransform().redMultiplier, 0.5, 1e-9);
    // Halfway to full red the multiplier has gone from 1 to 0.5 and the offset from 0 to 255 / 2 =
    // 127.5. Green has no share in the target colour, so its offset stays 0.
    EXPECT_NEAR(sprite->colorTransform().redOffset, 127.5, 1e-9);
    EXPECT_NEAR(sprite->colorTransform().greenOffset, 0, 1e-9);
    run(500);
    EXPECT_EQ(sprite->colorTransform().color(), 0xFF0000u);
    EXPECT_DOUBLE_EQ(sprite->colorTransform().blueMultiplier, 0);
    TweenVars clear;
    // A default TintTo leads back to the identity transform, which removes the tint.
    clear.tint = TintTo{};
    Tween::to(sprite, 0.3, clear);
    run(300);
    EXPECT_TRUE(sprite->colorTransform().isIdentity());
}

TEST_F(DisplayTweenTest, ScrollRectFieldsOnlyWhileAClipRectangleIsSet) {
    TweenVars none;
    none.set("scrollRect.y", 100);
    Tween::to(sprite, 0.2, none);
    // With no clip rectangle set the property is skipped; the tween must not create one.
    run(200);
    EXPECT_FALSE(sprite->scrollRect());

    sprite->setScrollRect(Rect(0, 0, 570, 600));
    TweenVars zoom;
    zoom.set("scrollRect.width", 285).set("scrollRect.height", 300).set("scrollRect.x", 50);
    int updates = 0;
    zoom.onUpdate = [&] { ++updates; };
    Tween::to(sprite, 0.5, zoom);
    run(500);
    ASSERT_TRUE(sprite->scrollRect());
    EXPECT_DOUBLE_EQ(sprite->scrollRect()->width, 285);
    EXPECT_DOUBLE_EQ(sprite->scrollRect()->height, 300);
    EXPECT_DOUBLE_EQ(sprite->scrollRect()->x, 50);
    // 500 ms in 10 ms steps makes 50 updates; one fewer is accepted.
    EXPECT_GE(updates, 49);
}

TEST_F(DisplayTweenTest, ADestroyedNodeEndsItsTweensAndSequencesQuietly) {
    int done = 0;
    TweenVars v;
    v.set("x", 100);
    v.onComplete = [&] { ++done; };
    Tween::to(sprite, 1.0, v);
    auto blink = TweenSequence::create(sprite, true);
    TweenVars dim;
    dim.set("alpha", 0.2);
    blink->to(0.5, dim).to(0.5, dim);
    blink->start();
    std::weak_ptr<TweenSequence> weakBlink = blink;
    blink.reset();
    run(100);
    // Releases the node in mid-motion. The local sequence handle is already gone, so weakBlink
    // expires once the sequence finds its target missing and lets go of itself.
    sprite.reset();
    run(1000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tween::activeCount(), 0u);
    EXPECT_TRUE(weakBlink.expired());
}

}  // namespace
