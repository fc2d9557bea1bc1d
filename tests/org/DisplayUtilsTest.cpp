/*
 * Builds small display trees in memory and checks the helpers that stop and detach objects, grey
 * them out, turn them into bitmaps and find the clickable object under a point. Two factory
 * functions supply the parts: a clip that is already playing and a positioned box that may listen
 * for clicks. The click search returns raw pointers, so each tree is held by shared pointers while
 * the results are compared. Positions and sizes are chosen so that each rule decides a result by
 * itself.
 */
#include <gtest/gtest.h>

#include "org/utils/EffectUtil.hpp"
#include "org/utils/HitTestUtil.hpp"
#include "org/utils/InstanceUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

using namespace velmora;
using namespace velmora::rt;

namespace {
// The clip is returned playing, so a later isPlaying() of false shows that the helper really
// stopped it.
std::shared_ptr<MovieClip> clip(int frames) {
    auto c = std::make_shared<MovieClip>();
    c->setTotalFrames(frames);
    c->play();
    return c;
}
// The shape is drawn at the local origin and the sprite is moved instead, so x and y place the
// whole box. An empty CLICK listener is enough to make it clickable, because the search looks for
// a listener and doesn't call it.
std::shared_ptr<Sprite> box(double x, double y, double w, double h, bool clickable) {
    auto s = std::make_shared<Sprite>();
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0xff0000);
    shape->graphics().drawRect(0, 0, w, h);
    s->addChild(shape);
    s->setX(x);
    s->setY(y);
    if (clickable) s->addEventListener(MouseEvent::CLICK, [](Event&) {});
    return s;
}
}  // namespace

TEST(InstanceUtil, StopReachesClipsInsidePlainContainersAndPlayStartsNothing) {
    auto outer = clip(10);
    auto plain = std::make_shared<Sprite>();
    auto inner = clip(5);
    plain->addChild(inner);
    outer->addChild(plain);
    // The plain sprite between the two clips has no frames of its own, yet the walk has to go
    // through it to reach the inner clip.
    InstanceUtil::stopObj(outer.get());
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    // Parks the clip on frame 3, so that both a restart and a jump to another frame by playObj
    // would show.
    inner->gotoAndStop(3);
    InstanceUtil::playObj(outer.get());
    EXPECT_FALSE(outer->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_EQ(inner->currentFrame(), 3);
    InstanceUtil::stopObj(nullptr);

    auto orphan = std::make_shared<Sprite>();
    InstanceUtil::cleanObj(orphan.get());  // no parent: nothing
    // Detaches the object from its parent, which leaves the outer clip empty. The local shared
    // pointer keeps the sprite alive, so its parent can still be read.
    InstanceUtil::cleanObj(plain.get());
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(outer->numChildren(), 0);
}

TEST(EffectUtil, GrayAndGrayScaleUndoneByReset) {
    Sprite s;
    GlowFilter glow;
    s.setFilters({glow});
    EffectUtil::setGray(s);
    EXPECT_EQ(s.colorTransform().redMultiplier, 0.5);
    EXPECT_EQ(s.colorTransform().alphaMultiplier, 1);
    EXPECT_EQ(s.filters().size(), 1u);  // filters left alone
    // Reset clears rather than restores: the glow filter set before the greying goes too, and the
    // colour transform returns to identity.
    EffectUtil::reset(s);
    EXPECT_TRUE(s.colorTransform().isIdentity());
    EXPECT_TRUE(s.filters().empty());

    s.setColorTransform(ColorTransform(1, 1, 1, 0.5));
    EffectUtil::setGrayScale(s);
    ASSERT_EQ(s.filters().size(), 1u);
    // A filter is held as a variant, and get_if gives null for a different kind, so the pointer is
    // checked before the matrix is read.
    auto* m = std::get_if<ColorMatrixFilter>(&s.filters()[0]);
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->matrix[1], 0.6094);
    EXPECT_EQ(s.colorTransform().alphaMultiplier, 0.5);  // colour transform left alone
    EffectUtil::reset(s);
    EXPECT_TRUE(s.filters().empty());
}

TEST(EffectUtil, CacheBitmapSizesAndPlacesThePicture) {
    Shape shape;
    shape.setX(300);  // the object's own transform is not applied
    shape.setScaleX(3);
    shape.graphics().beginFill(0x00ff00);
    shape.graphics().drawRect(-10.4, 3.6, 20.2, 10);
    auto holder = EffectUtil::cacheBitmap(&shape);
    ASSERT_EQ(holder->numChildren(), 1);
    auto pic = std::dynamic_pointer_cast<Bitmap>(holder->getChildAt(0));
    ASSERT_NE(pic, nullptr);
    // The width 20.2 is rounded up to 21 pixels. With the scale of 3 applied it would be 61. The
    // bitmap is then placed at the exact, unrounded corner of the drawing.
    EXPECT_EQ(pic->bitmapData()->width(), 21);
    EXPECT_EQ(pic->bitmapData()->height(), 10);
    EXPECT_DOUBLE_EQ(pic->x(), -10.4);
    EXPECT_DOUBLE_EQ(pic->y(), 3.6);
    // Drawn shifted by (10, -4): the fill starts at column 0 and row 0 (3.6 - 4 < 0).
    EXPECT_EQ(pic->bitmapData()->getPixel32(1, 1) >> 24, 255u);
    // A null object still gives a holder, just without children, so the caller can add the result
    // without a null check.
    EXPECT_EQ(EffectUtil::cacheBitmap(nullptr)->numChildren(), 0);
}

TEST(HitTestUtil, TopmostClickableUnderThePoint) {
    auto stage = std::make_shared<Stage>();
    auto root = std::make_shared<Sprite>();
    stage->addChild(root);
    auto lower = box(0, 0, 100, 100, true);
    auto upper = box(50, 50, 100, 100, true);
    root->addChild(lower);
    root->addChild(upper);
    // Both boxes cover (60, 60), and the one added later lies on top and wins. The last argument
    // names an object to pass over, so excluding the upper box uncovers the lower one.
    EXPECT_EQ(HitTestUtil::getChildrenByClick(root.get(), 60, 60, nullptr), upper.get());
    EXPECT_EQ(HitTestUtil::getChildrenByClick(root.get(), 60, 60, upper.get()), lower.get());
    EXPECT_EQ(HitTestUtil::getChildrenByClick(root.get(), 10, 10, nullptr), lower.get());
    EXPECT_EQ(HitTestUtil::getChildrenByClick(root.get(), 500, 500, nullptr), nullptr);

    // Not listening for clicks: skipped, and its children searched.
    auto group = box(200, 200, 10, 10, false);
    // The child covers 200 to 250 on the stage. The point (230, 230) therefore lies outside the
    // group's own 10 by 10 drawing and is found through the child.
    auto inside = box(0, 0, 50, 50, true);
    group->addChild(inside);
    root->addChild(group);
    EXPECT_EQ(HitTestUtil::getChildrenByClick(root.get(), 230, 230, nullptr), inside.get());
    // An invisible container's visible children can still be found.
    group->setVisible(false);
    EXPECT_EQ(HitTestUtil::getChildrenByClick(root.get(), 230, 230, nullptr), inside.get());

    // The bounding box counts, not the drawn shape: an L made of two bars.
    auto ell = std::make_shared<Sprite>();
    auto bar1 = std::make_shared<Shape>();
    bar1->graphics().beginFill(0);
    bar1->graphics().drawRect(0, 0, 10, 100);
    auto bar2 = std::make_shared<Shape>();
    bar2->graphics().beginFill(0);
    bar2->graphics().drawRect(0, 90, 100, 10);
    ell->addChild(bar1);
    ell->addChild(bar2);
    ell->setX(400);
    ell->addEventListener(MouseEvent::CLICK, [](Event&) {});
    root->addChild(ell);
    // The two bars together span 100 by 100 from x = 400. The point is (50, 50) in local
    // coordinates, which neither bar covers, but it lies within their common box.
    EXPECT_EQ(HitTestUtil::getChildrenByClick(root.get(), 450, 50, nullptr), ell.get());

    // Off the stage: nothing qualifies.
    auto offStage = std::make_shared<Sprite>();
    // The same box and point that gave a hit under the root, so being on a stage is the difference
    // that matters.
    offStage->addChild(box(0, 0, 100, 100, true));
    EXPECT_EQ(HitTestUtil::getChildrenByClick(offStage.get(), 10, 10, nullptr), nullptr);
}
