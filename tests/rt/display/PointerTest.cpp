/*
 * Feeds raw pointer positions to the stage and records which mouse events come out, on which
 * object and in what order. The stage remembers the object under the pointer, the one pressed, the
 * one dragged and the last position, so the expected log of a step depends on the steps before it.
 * Clearing the log doesn't reset that state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

using namespace velmora::rt;

namespace {

// Hits on the shape go to the sprite that holds it, so events name the button.
std::shared_ptr<Sprite> button(const std::string& name, double x, double y) {
    auto b = std::make_shared<Sprite>();
    b->setName(name);
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 100, 100);
    b->addChild(s);
    b->setX(x);
    b->setY(y);
    return b;
}

struct PointerScene {
    Stage stage;
    std::shared_ptr<Sprite> a = button("a", 0, 0), b = button("b", 200, 0);
    std::vector<std::string> log;
    PointerScene() {
        stage.addChild(a);
        stage.addChild(b);
        for (auto* n : {static_cast<DisplayObject*>(&stage), static_cast<DisplayObject*>(a.get()),
                        static_cast<DisplayObject*>(b.get())}) {
            for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK, MouseEvent::MOUSE_OVER,
                                  MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT}) {
                // Bubbling events also reach the stage's listeners; the target check keeps one
                // entry per event. The listeners hold this and raw node pointers, so the scene
                // must not be copied or moved.
                n->addEventListener(t, [this, n, t](Event& e) {
                    if (e.target() == n) log.push_back(n->name() + ":" + t);
                });
            }
        }
    }
};

TEST(Pointer, ClickNeedsDownAndUpOnTheSameObject) {
    PointerScene s;
    s.stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 10, 10);
    // Moving from (10,10) to (20,20) doesn't spoil the click; the object counts, not the spot.
    s.stage.dispatchPointer(MouseEvent::MOUSE_UP, 20, 20);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:rollOver", "a:mouseOver", "a:mouseDown", "a:mouseUp", "a:click"}));
    s.log.clear();
    s.stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 10, 10);
    s.stage.dispatchPointer(MouseEvent::MOUSE_UP, 210, 10);  // released on b: no click
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:mouseDown", "a:mouseOut", "a:rollOut", "b:rollOver", "b:mouseOver",
                                               "b:mouseUp"}));
    s.log.clear();
    // The stage gets down, up and click as a target, but no over or roll events, although it
    // listens for them.
    s.stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 500, 500);  // empty space: the stage is the target
    s.stage.dispatchPointer(MouseEvent::MOUSE_UP, 500, 500);
    EXPECT_EQ(s.log, (std::vector<std::string>{"b:mouseOut", "b:rollOut", "stage:mouseDown", "stage:mouseUp",
                                               "stage:click"}));
}

TEST(Pointer, EventsBubbleToStageWithStageAndLocalCoordinates) {
    PointerScene s;
    double lx = -1, sx = -1;
    s.b->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) { lx = static_cast<MouseEvent&>(e).localX(); });
    s.stage.addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        EXPECT_EQ(e.eventPhase(), EventPhase::Bubbling);
        sx = static_cast<MouseEvent&>(e).stageX();
    });
    s.stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 230, 40);
    EXPECT_DOUBLE_EQ(lx, 30);
    EXPECT_DOUBLE_EQ(sx, 230);
}

TEST(Pointer, ListenerRemovingTheTargetOnDownPreventsClick) {
    PointerScene s;
    s.a->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { s.stage.removeChild(s.a.get()); });
    s.stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 10, 10);
    // The press was on a, which is gone, so the same spot now hits the stage: an up without a
    // click, and no out events for a.
    s.stage.dispatchPointer(MouseEvent::MOUSE_UP, 10, 10);
    EXPECT_EQ(s.log, (std::vector<std::string>{"a:rollOver", "a:mouseOver", "a:mouseDown", "stage:mouseUp"}));
}

TEST(Pointer, DragFollowsThePointerWithinBounds) {
    PointerScene s;
    s.stage.dispatchPointer(MouseEvent::MOUSE_DOWN, 50, 50);
    // The drag starts from the last dispatched position, (50,50), so that press must come first.
    // The bounds limit a's x and y, not its edges: (900,900) would give (850,850) and is held at
    // (300,100).
    s.a->startDrag(false, Rect(0, 0, 300, 100));
    EXPECT_EQ(s.stage.dragTarget(), s.a.get());
    s.stage.dispatchPointer(MouseEvent::MOUSE_MOVE, 150, 80);  // offset kept: moves by (100, 30)
    EXPECT_DOUBLE_EQ(s.a->x(), 100);
    EXPECT_DOUBLE_EQ(s.a->y(), 30);
    s.stage.dispatchPointer(MouseEvent::MOUSE_MOVE, 900, 900);  // clamped to the bounds
    EXPECT_DOUBLE_EQ(s.a->x(), 300);
    EXPECT_DOUBLE_EQ(s.a->y(), 100);
    s.a->stopDrag();
    s.stage.dispatchPointer(MouseEvent::MOUSE_MOVE, 10, 10);
    EXPECT_DOUBLE_EQ(s.a->x(), 300);
    s.b->startDrag(true);  // origin under the pointer
    EXPECT_DOUBLE_EQ(s.b->x(), 10);
    EXPECT_DOUBLE_EQ(s.b->y(), 10);
}

}  // namespace
