/*
 * Wires handlers to buttons with ButtonUtil::createButton and drives them with pointer events
 * dispatched on a stage. A press should switch the button's art to its pressed look, and a release
 * or a pointer leaving the button should undo it. The fixture counts clicks and the presses that
 * reach the stage, which tells whether the button kept a press to itself.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.hpp"
#include "org/core/Singleton.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

using namespace velmora;
using velmora::testing::buttonClip;

namespace {
class ButtonUtilTest : public ::testing::Test {
protected:
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>();
    // Placed at (100, 300), the 200 by 60 button covers x 100 to 300 and y 300 to 360. The default
    // pointer position (150, 320) is inside it, and (600, 900) is well outside.
    std::shared_ptr<rt::MovieClip> btn = buttonClip(200, 60);
    int clicks = 0;
    int stageDowns = 0;
    void SetUp() override {
        btn->setX(100);
        btn->setY(300);
        stage->addChild(btn);
        stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event&) { ++stageDowns; });
    }
    // The unchecked cast relies on the button's first child being its movie clip, so use it for
    // buttonClip buttons and not for a plain cell.
    rt::MovieClip& art() { return static_cast<rt::MovieClip&>(*btn->getChildAt(0)); }
    void down(double x = 150, double y = 320) { stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, x, y); }
    void up(double x = 150, double y = 320) { stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, x, y); }
};
}  // namespace

TEST_F(ButtonUtilTest, PressShowsThePressedLookAboutTheCentreAndClickRestoresIt) {
    ButtonUtil::createButton(btn, [this] { ++clicks; });
    EXPECT_FALSE(btn->mouseChildren());
    down();
    EXPECT_EQ(art().currentFrame(), 2);
    EXPECT_DOUBLE_EQ(art().scaleX(), 1.1);
    EXPECT_DOUBLE_EQ(art().scaleY(), 1.1);
    EXPECT_DOUBLE_EQ(art().x(), -10);  // 200 * 0.05
    // Scaling by 1.1 adds 10 percent to each side length; moving back by half of that, 5 percent,
    // keeps the centre in place.
    EXPECT_DOUBLE_EQ(art().y(), -3);   // 60 * 0.05
    EXPECT_EQ(stageDowns, 0) << "the press stops at the button";
    down();  // a second press while pressed changes nothing
    EXPECT_DOUBLE_EQ(art().x(), -10);
    up();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(art().currentFrame(), 1);
    EXPECT_DOUBLE_EQ(art().scaleX(), 1);
    EXPECT_DOUBLE_EQ(art().x(), 0);
    EXPECT_DOUBLE_EQ(art().y(), 0);
}

TEST_F(ButtonUtilTest, PointerOutRestoresTheLookAndNoClickFollows) {
    ButtonUtil::createButton(btn, [this] { ++clicks; });
    down();
    stage->dispatchPointer(rt::MouseEvent::MOUSE_MOVE, 600, 900);
    EXPECT_EQ(art().currentFrame(), 1);
    EXPECT_DOUBLE_EQ(art().scaleX(), 1);
    EXPECT_DOUBLE_EQ(art().x(), 0);
    up(600, 900);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonUtilTest, WithoutClickStateTheLookNeverChanges) {
    ButtonUtil::createButton(
        btn, [this] { ++clicks; }, false);
    down();
    EXPECT_EQ(art().currentFrame(), 1);
    EXPECT_DOUBLE_EQ(art().scaleX(), 1);
    EXPECT_EQ(stageDowns, 1) << "no press handler is subscribed";
    up();
    EXPECT_EQ(clicks, 1);
}

// A child that is no movie clip has no pressed look to show, so its scale stays 1, yet the click
// arrives. A null button is accepted and ignored.
TEST_F(ButtonUtilTest, AButtonWithoutAClipStillClicks) {
    auto plain = velmora::testing::cell(0, 0, 80, 80);
    stage->addChild(plain);
    int plainClicks = 0;
    ButtonUtil::createButton(plain, [&] { ++plainClicks; });
    stage->dispatchPointer(rt::MouseEvent::MOUSE_DOWN, 40, 40);
    EXPECT_DOUBLE_EQ(plain->getChildAt(0)->scaleX(), 1);
    stage->dispatchPointer(rt::MouseEvent::MOUSE_UP, 40, 40);
    EXPECT_EQ(plainClicks, 1);
    ButtonUtil::createButton(nullptr, [&] { ++plainClicks; });  // ignored
}

TEST_F(ButtonUtilTest, SubscriptionsEndWhenTheButtonLeavesTheStageAndWiringTwiceRunsTwice) {
    ButtonUtil::createButton(btn, [this] { ++clicks; });
    ButtonUtil::createButton(btn, [this] { ++clicks; });
    down();
    up();
    EXPECT_EQ(clicks, 2);
    stage->removeChild(btn);
    stage->addChild(btn);
    // Putting the button back on the stage does not revive its old handlers: neither the look nor
    // the count changes until createButton is called again.
    down();
    EXPECT_EQ(art().currentFrame(), 1);
    up();
    EXPECT_EQ(clicks, 2);
    ButtonUtil::createButton(btn, [this](rt::Event& e) {
        EXPECT_EQ(e.type(), rt::MouseEvent::CLICK);
        ++clicks;
    });
    down();
    up();
    EXPECT_EQ(clicks, 3);
}
