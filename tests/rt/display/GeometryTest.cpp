/*
 * Checks the maths of the display tree: building a matrix from position, scale and rotation,
 * carrying bounds and points through chains of parents, and solving width and height back into
 * scales. The expected numbers follow from applying a node's scale first, then its rotation, then
 * its offset. Angles are in degrees on display objects but in radians on Matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"

using namespace velmora::rt;

namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(Matrix, ConcatInvertAndTransformRect) {
    Matrix m;
    m.scale(2, 3);
    m.rotate(M_PI / 2);
    m.translate(10, 20);
    Point p = m.transformPoint({1, 1});  // scale -> (2,3); rotate 90 -> (-3,2); move -> (7,22)
    EXPECT_NEAR(p.x, 7, 1e-12);
    EXPECT_NEAR(p.y, 22, 1e-12);
    Matrix inv = m;
    ASSERT_TRUE(inv.invert());
    Point back = inv.transformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
    // A zero determinant can't be inverted; invert() reports that and leaves the translation as it
    // was.
    Matrix singular(0, 0, 0, 0, 5, 5);
    EXPECT_FALSE(singular.invert());
    EXPECT_EQ(singular.tx, 5);
    expectRect(Matrix(1, 0, 0, 1, 0, 0).transformRect({1, 2, 3, 4}), 1, 2, 3, 4);
    Matrix r;
    r.rotate(M_PI / 4);
    Rect rr = r.transformRect({0, 0, 10, 10});
    EXPECT_NEAR(rr.width, 10 * std::sqrt(2.0), 1e-9);
}

TEST(DisplayGeometry, MatrixFromPropertiesAndBack) {
    Sprite s;
    s.setX(5);
    s.setY(-7);
    s.setScaleX(-2);  // mirrored
    s.setScaleY(0.5);
    s.setRotation(450);  // kept in (-180, 180]
    EXPECT_DOUBLE_EQ(s.rotation(), 90);
    Matrix m = s.matrix();
    Point p = m.transformPoint({1, 0});  // scaleX -2 -> (-2,0); rotate 90 -> (0,-2); move -> (5,-9)
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, -9, 1e-12);
    Sprite t;
    t.setMatrix(m);
    // Points are compared, not properties, because a mirrored matrix splits in more than one way:
    // scale (-2, 0.5) at 90 degrees equals scale (2, -0.5) at -90.
    Point q = t.matrix().transformPoint({3, 4});
    Point q0 = m.transformPoint({3, 4});
    EXPECT_NEAR(q.x, q0.x, 1e-9);
    EXPECT_NEAR(q.y, q0.y, 1e-9);
}

TEST(DisplayGeometry, BoundsInOtherSpacesUnderRotationAndScale) {
    Stage stage;
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto shape = box(0, 0, 100, 50);
    stage.addChild(outer);
    outer->addChild(inner);
    inner->addChild(shape);
    outer->setX(200);
    outer->setY(100);
    outer->setScaleX(2);
    inner->setRotation(90);
    inner->setX(10);

    expectRect(shape->getBounds(shape.get()), 0, 0, 100, 50);
    // In inner's space: unchanged. In outer's space: rotated 90 degrees about inner's origin.
    expectRect(shape->getBounds(inner.get()), 0, 0, 100, 50);
    // Inner maps (x,y) to (10 - y, x), so x runs from 10 - 50 = -40 to 10 and y from 0 to 100.
    // Outer then puts x from 200 - 80 = 120 to 220 on the stage.
    expectRect(shape->getBounds(outer.get()), -40, 0, 50, 100);
    // On the stage the outer scale doubles x.
    expectRect(shape->getBounds(&stage), 120, 100, 100, 100);
    expectRect(inner->getBounds(&stage), 120, 100, 100, 100);
    // width() and height() are measured in the parent's space: inner's own turn swaps its sides,
    // but outer's doubling only shows in outer's width.
    EXPECT_NEAR(inner->width(), 50, 1e-9);
    EXPECT_NEAR(inner->height(), 100, 1e-9);
    EXPECT_NEAR(outer->width(), 100, 1e-9);
    // A 45 degree turn: the corners of the actual rectangle, not of a loose box.
    inner->setRotation(45);
    Rect r = shape->getBounds(inner->parent());
    EXPECT_NEAR(r.width, (100 + 50) / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.height, (100 + 50) / std::sqrt(2.0), 1e-9);
    // Mirroring flips the bounds to the other side of the origin.
    auto m = box(0, 0, 30, 10);
    stage.addChild(m);
    m->setScaleX(-1);
    expectRect(m->getBounds(&stage), -30, 0, 30, 10);
}

TEST(DisplayGeometry, LocalGlobalConversionIncludesScrollRects) {
    Stage stage;
    auto view = std::make_shared<Sprite>();
    auto item = std::make_shared<Sprite>();
    stage.addChild(view);
    view->addChild(item);
    view->setX(100);
    view->setY(100);
    view->setScrollRect(Rect(0, 200, 300, 300));  // scrolled down by 200
    item->setY(250);
    // y is 5 + 250 - 200 + 100 = 155: the scroll offset is taken off before the view's own
    // position is added.
    Point g = item->localToGlobal({5, 5});
    EXPECT_NEAR(g.x, 105, 1e-9);
    EXPECT_NEAR(g.y, 155, 1e-9);
    Point l = item->globalToLocal(g);
    EXPECT_NEAR(l.x, 5, 1e-9);
    EXPECT_NEAR(l.y, 5, 1e-9);
    // A scrolled container's bounds are its clip rectangle.
    item->addChild(box(0, 0, 1000, 1000));
    EXPECT_NEAR(view->width(), 300, 1e-9);
    EXPECT_NEAR(view->height(), 300, 1e-9);
}

TEST(DisplayGeometry, WidthAndHeightSettersScale) {
    auto s = std::make_shared<Sprite>();
    s->addChild(box(-10, 0, 40, 20));  // registration point off the left edge
    s->setWidth(80);
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->width(), 80);
    s->setScaleX(-1);
    s->setWidth(20);  // keeps the mirror
    EXPECT_DOUBLE_EQ(s->scaleX(), -0.5);
    s->setHeight(0);  // shrink to nothing
    EXPECT_DOUBLE_EQ(s->scaleY(), 0);
    EXPECT_DOUBLE_EQ(s->height(), 0);
    Sprite empty;
    // Its width is 0, so no factor could reach 50; the scale must stay as it was instead of
    // becoming infinite.
    empty.setWidth(50);  // nothing to scale
    EXPECT_DOUBLE_EQ(empty.scaleX(), 1);
    s->setRotation(90);
    // scaleY was left at 0 above. At 90 degrees the height comes from the x scale, 40 * 0.5 = 20,
    // so the setter has to allow for the turn to reach 60.
    s->setScaleY(1);
    double before = s->height();
    s->setHeight(before * 3);
    EXPECT_NEAR(s->height(), before * 3, 1e-9);
}

TEST(DisplayGeometry, HitTestPointBoundsVersusShape) {
    Stage stage;
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawCircle(50, 50, 50);
    stage.addChild(s);
    s->setX(100);
    // The circle's centre is at (150,50) on the stage. (105,5) is 45 off on both axes, about 63.6
    // away, beyond the radius of 50 yet inside the box that starts at x 100.
    EXPECT_TRUE(s->hitTestPoint(105, 5, false));  // inside the bounding box
    EXPECT_FALSE(s->hitTestPoint(105, 5, true));  // outside the circle
    EXPECT_TRUE(s->hitTestPoint(150, 50, true));
    EXPECT_FALSE(s->hitTestPoint(99, 50, false));
}

}  // namespace
