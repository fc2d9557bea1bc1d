/*
 * Exercises dragging with the pointer and capturing pictures on a stage held in memory. Scene
 * places a red box in a layer shifted by (100, 200), and its move() sends pointer moves through
 * the stage, which the dragger follows. A move comes before startDrag so that the grabbed point is
 * known. Drag results are in layer coordinates while pointer positions are in stage coordinates;
 * the capture test reads single pixels to check size, offset and background.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lib/utils/ZDrager.hpp"
#include "lib/utils/ZScreenShot.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

using namespace velmora;
using rt::MouseEvent;

namespace {

// The rectangle is drawn from the shape's own (0, 0), so the origin that dragging moves is its top
// left corner, not its middle.
std::shared_ptr<rt::Shape> box(double x, double y, double w, double h, std::uint32_t rgb) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
}

// A layer at (100, 200) holding a 40 x 40 box at (10, 10) in its coordinates.
struct Scene {
    rt::Stage stage{640, 960};
    std::shared_ptr<rt::Sprite> layer = std::make_shared<rt::Sprite>();
    std::shared_ptr<rt::Shape> item = box(10, 10, 40, 40, 0xFF0000);
    // The members exist before this body runs, so the stage is already there at the reset; the
    // tree is joined up only afterwards.
    Scene() {
        rt::WorldRegistry::resetAll();
        layer->setX(100);
        layer->setY(200);
        stage.addChild(layer);
        layer->addChild(item);
    }
    ~Scene() { rt::WorldRegistry::resetAll(); }
    void move(double x, double y) { stage.dispatchPointer(MouseEvent::MOUSE_MOVE, x, y); }
};

TEST(ZDragerTest, GrabbedPointStaysUnderThePointer) {
    Scene s;
    ZDrager d(s.item);
    s.move(125, 225);  // 15, 15 inside the box
    d.startDrag();
    // Stage 175 is 75 in the layer, less the grabbed 15 gives 60; likewise 265 - 200 - 15 = 50.
    // The pointer is then at (75, 65) in the layer, outside the box's old place 10..50, so the
    // stage is hit.
    s.move(175, 265);
    EXPECT_DOUBLE_EQ(s.item->x(), 60);
    EXPECT_DOUBLE_EQ(s.item->y(), 50);
    EXPECT_EQ(d.dropTarget(), &s.stage) << "the hit before the box moved under the pointer";
    // The box now covers 60..100 by 50..90, so the pointer at (76, 66) hits it, and the target
    // reported is the layer, as a Shape takes no pointer input itself.
    s.move(176, 266);
    EXPECT_EQ(d.dropTarget(), s.layer.get()) << "the box's interactive holder";
    EXPECT_DOUBLE_EQ(s.item->x(), 61);
    d.stopDrag();
    s.move(300, 300);
    EXPECT_DOUBLE_EQ(s.item->x(), 61) << "no moves followed after stopDrag";
}

TEST(ZDragerTest, CentringAndAreaPerAxis) {
    Scene s;
    ZDrager d(s.item);
    s.move(120, 220);
    // The area is in the layer's coordinates and limits the box's origin, not its whole outline;
    // each axis is accepted or refused by itself.
    d.startDrag(true, rt::Rect(0, 0, 100, 100));
    s.move(150, 250);  // the origin follows the pointer: 50, 50 in the layer
    EXPECT_DOUBLE_EQ(s.item->x(), 50);
    EXPECT_DOUBLE_EQ(s.item->y(), 50);
    s.move(220, 250);  // x 120 is outside 0..100: x stays, y follows
    EXPECT_DOUBLE_EQ(s.item->x(), 50);
    EXPECT_DOUBLE_EQ(s.item->y(), 50);
    s.move(220, 300);
    EXPECT_DOUBLE_EQ(s.item->x(), 50);
    EXPECT_DOUBLE_EQ(s.item->y(), 100) << "the edge itself is inside";
    // x is 200 - 100 = 100, on the edge and accepted; y would be 101 and keeps its 100.
    s.move(200, 301);
    EXPECT_DOUBLE_EQ(s.item->x(), 100);
    EXPECT_DOUBLE_EQ(s.item->y(), 100);
    EXPECT_EQ(d.dropTarget(), &s.stage) << "nothing hit: the stage";
}

TEST(ZDragerTest, NothingWithoutStageOrStart) {
    Scene s;
    // Never added to a stage, so startDrag has no pointer to follow and leaves the drag off.
    auto loose = box(5, 5, 10, 10, 0x00FF00);
    ZDrager d(loose);
    d.startDrag();
    EXPECT_FALSE(d.dragging());
    s.move(50, 50);
    EXPECT_DOUBLE_EQ(loose->x(), 5);
    ZDrager never;
    never.stopDrag();
    never.startDrag();
    EXPECT_FALSE(never.dragging());
    // The stage going first ends the drag quietly.
    {
        auto stage = std::make_unique<rt::Stage>();
        auto b = box(0, 0, 5, 5, 0);
        auto holder = std::make_shared<rt::Sprite>();
        stage->addChild(holder);
        holder->addChild(b);
        ZDrager gone(b);
        gone.startDrag();
        EXPECT_TRUE(gone.dragging());
        // No expectation follows: the check is that stopDrag returns after the box has left its
        // holder and the stage is gone.
        holder->removeChild(b);
        stage.reset();
        gone.stopDrag();
    }
}

TEST(ZScreenShotTest, CapturesPixelsHeadless) {
    Scene s;
    s.layer->addChild(box(60, 0, 20, 20, 0x0000FF));  // layer space 60..80 x 0..20

    // The target alone: a picture of its width and height (its bounds span 10..80 x 0..50),
    // drawn at its origin, so the right end of the blue box falls outside.
    auto own = ZScreenShot::capture(*s.layer, false);
    EXPECT_TRUE(own->smoothing());
    // The red box spans 10..50 on both axes and the blue one 60..80 by 0..20, so the size is 80 -
    // 10 by 50 - 0. Pixels are read as alpha, red, green, blue.
    ASSERT_EQ(own->bitmapData()->width(), 70);
    ASSERT_EQ(own->bitmapData()->height(), 50);
    EXPECT_EQ(own->bitmapData()->getPixel32(20, 20), 0xFFFF0000u);
    EXPECT_EQ(own->bitmapData()->getPixel32(65, 10), 0xFF0000FFu);
    EXPECT_EQ(own->bitmapData()->getPixel32(55, 30), 0x00000000u) << "transparent around";

    // With a rectangle: its size, the target's origin at its x and y.
    auto moved = ZScreenShot::capture(*s.layer, false, rt::Rect(5, 5, 30, 30));
    ASSERT_EQ(moved->bitmapData()->width(), 30);
    // The origin at 5 puts the red box's corner at 10 + 5 = 15: pixel 16 is inside, 14 outside.
    EXPECT_EQ(moved->bitmapData()->getPixel32(16, 16), 0xFFFF0000u);
    EXPECT_EQ(moved->bitmapData()->getPixel32(14, 14), 0x00000000u);

    // The whole stage on white, and a part of it at (0, 0).
    auto stage = ZScreenShot::capture(*s.item);
    ASSERT_EQ(stage->bitmapData()->width(), 640);
    ASSERT_EQ(stage->bitmapData()->height(), 960);
    EXPECT_EQ(stage->bitmapData()->getPixel32(130, 230), 0xFFFF0000u);
    EXPECT_EQ(stage->bitmapData()->getPixel32(5, 5), 0xFFFFFFFFu) << "opaque white where nothing is";
    auto part = ZScreenShot::capture(*s.item, true, rt::Rect(100, 200, 70, 30));
    ASSERT_EQ(part->bitmapData()->width(), 70);
    // Pixel (15, 15) is stage point (115, 215), in the red box; (65, 5) is (165, 205), in the blue
    // one.
    EXPECT_EQ(part->bitmapData()->getPixel32(15, 15), 0xFFFF0000u);
    EXPECT_EQ(part->bitmapData()->getPixel32(65, 5), 0xFF0000FFu);
    EXPECT_EQ(part->bitmapData()->getPixel32(2, 2), 0xFFFFFFFFu);

    // At half scale the 40 wide box covers 20 pixels, and unlike the stage capture there is no
    // white behind it.
    auto scaled = ZScreenShot::advancedCapture(*s.item, rt::Matrix(0.5, 0, 0, 0.5, 0, 0), rt::Rect(0, 0, 40, 40));
    EXPECT_EQ(scaled->getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(scaled->getPixel32(30, 30), 0x00000000u);
}

}  // namespace
