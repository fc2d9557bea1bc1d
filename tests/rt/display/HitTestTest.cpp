#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"

using namespace velmora::rt;

namespace {

std::shared_ptr<Shape> box(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

std::string nameOf(const DisplayObject* d) { return d ? d->name() : "none"; }

// stage > below (a sprite with a 200x200 box) and, above it, button > {face (shape), label (sprite
// with a box)}; everything covers (0,0)-(100,100) at least.
struct Scene {
    Stage stage;
    std::shared_ptr<Sprite> below = std::make_shared<Sprite>(), button = std::make_shared<Sprite>(),
                            label = std::make_shared<Sprite>();
    std::shared_ptr<Shape> face = box(100, 100);
    Scene() {
        below->setName("below");
        button->setName("button");
        label->setName("label");
        face->setName("face");
        below->addChild(box(200, 200));
        label->addChild(box(50, 50));
        button->addChild(face);
        button->addChild(label);
        stage.addChild(below);
        stage.addChild(button);
    }
};

struct FlagCase {
    const char* name;
    bool buttonEnabled;
    bool buttonChildren;
    bool labelEnabled;
    const char* atLabel;  // target at (10,10): inside label and face
    const char* atFace;   // target at (80,80): face only
};

class HitFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(HitFlags, TargetFollowsMouseEnabledAndMouseChildren) {
    const FlagCase& fc = GetParam();
    Scene s;
    s.button->setMouseEnabled(fc.buttonEnabled);
    s.button->setMouseChildren(fc.buttonChildren);
    s.label->setMouseEnabled(fc.labelEnabled);
    EXPECT_EQ(nameOf(s.stage.hitTest(10, 10)), fc.atLabel);
    EXPECT_EQ(nameOf(s.stage.hitTest(80, 80)), fc.atFace);
    EXPECT_EQ(nameOf(s.stage.hitTest(150, 150)), "below");
    EXPECT_EQ(nameOf(s.stage.hitTest(300, 300)), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitFlags,
    ::testing::Values(
        // A shape is not interactive: its hit goes to its container.
        FlagCase{"allOn", true, true, true, "label", "button"},
        // One tap target for the whole button.
        FlagCase{"mouseChildrenOff", true, false, true, "button", "button"},
        // The container never takes a hit itself; its interactive children still do; the rest
        // falls through to what lies below.
        FlagCase{"containerDisabled", false, true, true, "label", "below"},
        // Both off: nothing inside takes input at all.
        FlagCase{"bothOff", false, false, true, "below", "below"},
        // A disabled child lets the hit through to the next thing under the point.
        FlagCase{"labelDisabled", true, true, false, "button", "button"}),
    [](const ::testing::TestParamInfo<FlagCase>& i) { return std::string(i.param.name); });

TEST(HitTest, AlphaZeroHitsInvisibleDoesNot) {
    Scene s;
    s.button->setAlpha(0);
    EXPECT_EQ(nameOf(s.stage.hitTest(10, 10)), "label");
    s.button->setVisible(false);
    EXPECT_EQ(nameOf(s.stage.hitTest(10, 10)), "below");
    s.button->setVisible(true);
    s.label->setVisible(false);
    EXPECT_EQ(nameOf(s.stage.hitTest(10, 10)), "button");
}

TEST(HitTest, ScrollRectClipsHits) {
    Stage stage;
    auto view = std::make_shared<Sprite>();
    auto item = std::make_shared<Sprite>();
    view->setName("view");
    item->setName("item");
    item->addChild(box(100, 400));
    view->addChild(item);
    stage.addChild(view);
    view->setX(50);
    view->setY(50);
    view->setScrollRect(Rect(0, 100, 100, 100));
    // The item's area y 100..200 is shown at stage y 50..150.
    EXPECT_EQ(nameOf(stage.hitTest(60, 60)), "item");
    EXPECT_EQ(nameOf(stage.hitTest(60, 149)), "item");
    EXPECT_EQ(nameOf(stage.hitTest(60, 151)), "none");  // item content there, but clipped
    EXPECT_EQ(nameOf(stage.hitTest(60, 40)), "none");
}

TEST(HitTest, TransformsAndShapes) {
    Stage stage;
    auto holder = std::make_shared<Sprite>();
    holder->setName("holder");
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawEllipse(0, 0, 100, 50);
    holder->addChild(s);
    stage.addChild(holder);
    holder->setX(300);
    holder->setY(300);
    holder->setRotation(90);
    holder->setScaleX(2);  // ellipse 200 long, turned to run down from (300,300)
    EXPECT_EQ(nameOf(stage.hitTest(275, 400)), "holder");   // centre of the ellipse
    EXPECT_EQ(nameOf(stage.hitTest(275, 310)), "holder");   // near the top tip
    EXPECT_EQ(nameOf(stage.hitTest(252, 305)), "none");     // inside the box, outside the ellipse
    EXPECT_EQ(nameOf(stage.hitTest(310, 400)), "none");     // the unturned side
    // Pictures hit by their rectangle.
    auto pic = std::make_shared<Sprite>();
    pic->setName("pic");
    pic->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(20, 20, true, 0)));
    pic->setX(10);
    stage.addChild(pic);
    EXPECT_EQ(nameOf(stage.hitTest(15, 5)), "pic");  // fully transparent picture still hits
    EXPECT_EQ(nameOf(stage.hitTest(31, 5)), "none");
}

TEST(HitTest, RoundRectCornersAndLines) {
    Shape s;
    s.graphics().beginFill(0);
    s.graphics().drawRoundRect(0, 0, 100, 100, 40);
    EXPECT_TRUE(s.hitTestContent(50, 50));
    EXPECT_TRUE(s.hitTestContent(20, 1));
    EXPECT_FALSE(s.hitTestContent(1, 1));  // cut corner
    Shape line;
    line.graphics().lineStyle(4, 0);
    line.graphics().moveTo(0, 0);
    line.graphics().lineTo(100, 0);
    EXPECT_TRUE(line.hitTestContent(50, 1.5));
    EXPECT_FALSE(line.hitTestContent(50, 3));
}

}  // namespace
