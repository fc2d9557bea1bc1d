/*
 * Renders small stages and checks the pixels against colours worked out by hand or against a
 * second rendering. The scenes cover opacity, colour transforms, clipping, turning and the reuse
 * of pictures between frames. The tests about reuse depend on the order of calls: a render sets
 * the state, a change or invalidateAll follows, and the next render on the same Renderer shows
 * whether the change was noticed. Some checks are exact; others allow a small difference per
 * channel for rounding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RenderTestUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/RenderCache.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;

namespace {

// The arguments are evaluated again when a failure message is built, so they must have no side
// effects.
#define EXPECT_COLOUR_NEAR(actual, expected, tol)                                                           \
    EXPECT_LE(colourDistance((actual), (expected)), (tol)) << std::hex << "actual 0x" << (actual) << " expected 0x" \
                                                           << (expected)

struct CtCase {
    const char* name;
    ColorTransform ct;
    std::uint32_t expected;  // over a white stage
};

class ColourTransformRender : public ::testing::TestWithParam<CtCase> {};

// The same colour transform on a bitmap (tinted copy of its picture) and on a container (a cached
// rendering of its subtree) must give the same pixels.
TEST_P(ColourTransformRender, OnBitmapsAndContainers) {
    const CtCase& c = GetParam();
    Stage stage;
    auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(50, 50, true, 0xFF804020));
    auto holder = std::make_shared<Sprite>();
    holder->addChild(filledRect(0, 0, 50, 50, 0x804020));
    holder->setX(100);
    stage.addChild(bmp);
    stage.addChild(holder);
    bmp->setColorTransform(c.ct);
    holder->setColorTransform(c.ct);
    Renderer r;
    r.render(stage);
    EXPECT_COLOUR_NEAR(pixelAt(r.surface(), 25, 25), c.expected, 2);
    EXPECT_COLOUR_NEAR(pixelAt(r.surface(), 125, 25), c.expected, 2);
    EXPECT_EQ(pixelAt(r.surface(), 75, 25), 0xFFFFFFFFu);  // background untouched
}

// Multipliers apply before offsets, and the sum is clamped to 0..255. halfGray takes 0x80, 0x40,
// 0x20 to 0x40, 0x20, 0x10; offsetClamps takes red 128 + 200 to 255 and green 64 - 100 to 0,
// leaving blue at 0x20.
INSTANTIATE_TEST_SUITE_P(
    Table, ColourTransformRender,
    ::testing::Values(CtCase{"identity", ColorTransform(), 0xFF804020},
                      CtCase{"halfGray", ColorTransform(0.5, 0.5, 0.5, 1), 0xFF402010},
                      CtCase{"solidRed", ColorTransform(0, 0, 0, 1, 255, 0, 0, 0), 0xFFFF0000},
                      CtCase{"offsetClamps", ColorTransform(1, 1, 1, 1, 200, -100, 0, 0), 0xFFFF0020},
                      // half opacity over white: (0x80+0xFF)/2 etc.
                      CtCase{"alphaOnly", ColorTransform(1, 1, 1, 0.5), 0xFFC0A090}),
    [](const ::testing::TestParamInfo<CtCase>& i) { return std::string(i.param.name); });

// Opacity belongs to the group as a whole. Red covers x 30 to 90 over blue at 0 to 60, and half
// red over white is 0xFF8080 at x = 45 too. Were the children faded one by one, the overlap would
// come out near 0xBF4080.
TEST(Renderer, ContainerAlphaBlendsOverlappingChildrenOnce) {
    Stage stage;
    auto holder = std::make_shared<Sprite>();
    holder->addChild(filledRect(0, 0, 60, 60, 0x0000FF));
    holder->addChild(filledRect(30, 0, 60, 60, 0xFF0000));
    holder->setAlpha(0.5);
    stage.addChild(holder);
    Renderer r;
    r.render(stage);
    std::uint32_t overlap = pixelAt(r.surface(), 45, 30), redOnly = pixelAt(r.surface(), 75, 30);
    EXPECT_COLOUR_NEAR(overlap, redOnly, 1);  // the blue below does not show through the red
    EXPECT_COLOUR_NEAR(redOnly, 0xFFFF8080u, 2);
    EXPECT_COLOUR_NEAR(pixelAt(r.surface(), 15, 30), 0xFF8080FFu, 2);
}

// A leaf that draws with plain cairo calls and leaves opacity to the renderer.
class PlainLeaf : public DisplayObject {
public:
    void drawContent(cairo_t* cr, const RenderState&) override {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 0, 0, 20, 20);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);  // overlapping part: must not let the blue through
        cairo_rectangle(cr, 10, 0, 20, 20);
        cairo_fill(cr);
    }
    Rect contentBounds() const override { return {0, 0, 30, 20}; }
};

// At x = 5.5 the leaf shows blue alone from 5.5 to 15.5, the overlap runs to 25.5 and red alone to
// 35.5. The probes at 10, 20, 30 and 40 stay clear of those half-covered edge pixels.
TEST(Renderer, LeafOpacityIsAppliedToItsWholeDrawing) {
    Stage stage;
    auto leaf = std::make_shared<PlainLeaf>();
    leaf->setX(5.5);
    leaf->setY(5);
    leaf->setAlpha(0.5);
    stage.addChild(leaf);
    Renderer r;
    r.render(stage);
    EXPECT_COLOUR_NEAR(pixelAt(r.surface(), 20, 10), 0xFFFF8080u, 2);
    EXPECT_COLOUR_NEAR(pixelAt(r.surface(), 30, 10), 0xFFFF8080u, 2);
    EXPECT_COLOUR_NEAR(pixelAt(r.surface(), 10, 10), 0xFF8080FFu, 2);
    EXPECT_EQ(pixelAt(r.surface(), 40, 10), 0xFFFFFFFFu);
}

TEST(Renderer, ScrollRectClipsAndShiftsContent) {
    Stage stage;
    auto view = std::make_shared<Sprite>();
    view->addChild(filledRect(0, 0, 100, 100, 0xFF0000));
    view->addChild(filledRect(0, 100, 100, 100, 0x00FF00));
    view->setX(10);
    view->setY(10);
    // Content rows 50 to 150 appear at stage rows 10 to 110, so stage y = 30 shows content y = 70
    // (red) and y = 80 shows 120 (green).
    view->setScrollRect(Rect(0, 50, 100, 100));  // half red, half green
    stage.addChild(view);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(pixelAt(r.surface(), 50, 30), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(r.surface(), 50, 80), 0xFF00FF00u);
    EXPECT_EQ(pixelAt(r.surface(), 50, 115), 0xFFFFFFFFu);  // green continues below the clip: not drawn
    EXPECT_EQ(pixelAt(r.surface(), 5, 30), 0xFFFFFFFFu);
}

TEST(Renderer, TransformsMirrorAndRotate) {
    Stage stage;
    auto bd = std::make_shared<BitmapData>(20, 10, true, 0xFF0000FF);
    bd->fillRect(Rect(0, 0, 10, 10), 0xFFFF0000);  // left half red
    auto bmp = std::make_shared<Bitmap>(bd);
    bmp->setX(100);
    bmp->setScaleX(-1);  // now spans 80..100 with red on the right
    stage.addChild(bmp);
    auto turned = std::make_shared<Bitmap>(bd);
    turned->setX(200);
    turned->setRotation(90);  // spans x 190..200, y 0..20; red on top
    stage.addChild(turned);
    Renderer r;
    r.render(stage);
    // Mirrored, stage x is 100 - local x: 95 is local 5, red, and 85 is local 15, blue.
    EXPECT_EQ(pixelAt(r.surface(), 95, 5), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(r.surface(), 85, 5), 0xFF0000FFu);
    // Turned by 90 degrees, local (x, y) lands at (200 - y, x), so going down the stage walks
    // along the picture from red to blue.
    EXPECT_EQ(pixelAt(r.surface(), 195, 5), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(r.surface(), 195, 15), 0xFF0000FFu);
    EXPECT_EQ(pixelAt(r.surface(), 205, 5), 0xFFFFFFFFu);
}

// The counters tell a drawn frame from a skipped one, which the pixels alone cannot: a needless
// redraw gives the same picture.
TEST(Renderer, UnchangedFramesAreSkippedAndChangesRedraw) {
    Stage stage;
    auto bd = std::make_shared<BitmapData>(10, 10, true, 0xFF00FF00);
    auto bmp = std::make_shared<Bitmap>(bd);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(bmp);
    stage.addChild(holder);
    Renderer r;
    r.render(stage);
    r.render(stage);
    EXPECT_EQ(r.framesDrawn(), 1u);
    EXPECT_EQ(r.framesSkipped(), 1u);
    bd->setPixel32(5, 5, 0xFFFF0000);  // a picture change reaches the bitmap showing it
    r.render(stage);
    EXPECT_EQ(r.framesDrawn(), 2u);
    EXPECT_EQ(pixelAt(r.surface(), 5, 5), 0xFFFF0000u);
    holder->setX(50);  // a move deep in the tree
    r.render(stage);
    EXPECT_EQ(r.framesDrawn(), 3u);
    EXPECT_EQ(pixelAt(r.surface(), 55, 5), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(r.surface(), 5, 5), 0xFFFFFFFFu);
    holder->setVisible(false);
    r.render(stage);
    EXPECT_EQ(pixelAt(r.surface(), 55, 5), 0xFFFFFFFFu);
    holder->setVisible(true);
    holder->removeChild(bmp.get());
    r.render(stage);
    // Hiding made frame 4; showing the holder and removing its child fall into one render and make
    // frame 5.
    EXPECT_EQ(r.framesDrawn(), 5u);
    EXPECT_EQ(pixelAt(r.surface(), 55, 5), 0xFFFFFFFFu);
    // Changing a picture no longer shown does not redraw.
    bd->setPixel32(0, 0, 0);
    r.render(stage);
    EXPECT_EQ(r.framesDrawn(), 5u);
    // A snapshot of the stage taken between frames must not hide a change from the next frame.
    holder->addChild(bmp);
    BitmapData snap(640, 960, false, 0xFF000000);
    // The snapshot and the renderer walk the same tree. If the snapshot used up the pending
    // change, the next render would be skipped, the count would stay at 5 and (55, 5) would stay
    // white.
    snap.draw(stage);
    EXPECT_EQ(snap.getPixel32(55, 5), 0xFFFF0000u);
    r.render(stage);
    EXPECT_EQ(r.framesDrawn(), 6u);
    EXPECT_EQ(pixelAt(r.surface(), 55, 5), 0xFFFF0000u);
}

TEST(Renderer, CachedPictureIsReusedWhileOnlyTheTranslationChanges) {
    Stage stage;
    auto holder = std::make_shared<Sprite>();
    auto inner = filledRect(0, 0, 20, 20, 0x0000FF);
    holder->addChild(inner);
    // The rows of the matrix make red and blue trade places, while green and opacity pass through.
    holder->setFilters({ColorMatrixFilter{{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}}});  // blue -> red
    stage.addChild(holder);
    Renderer r;
    r.render(stage);
    ASSERT_NE(holder->renderCache(), nullptr);
    // Borrowed from the cache and used just for its address: the same pointer after the move means
    // that the surface was kept.
    cairo_surface_t* first = holder->renderCache()->surface;
    EXPECT_EQ(pixelAt(r.surface(), 10, 10), 0xFFFF0000u);
    holder->setX(100);
    r.render(stage);
    EXPECT_EQ(holder->renderCache()->surface, first);
    EXPECT_EQ(pixelAt(r.surface(), 110, 10), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(r.surface(), 10, 10), 0xFFFFFFFFu);
    // A change inside the cached subtree redraws the picture.
    inner->graphics().clear();
    inner->graphics().beginFill(0x00FF00);
    inner->graphics().drawRect(0, 0, 20, 20);
    r.render(stage);
    EXPECT_EQ(pixelAt(r.surface(), 110, 10), 0xFF00FF00u);  // green stays green under that matrix
    // A scale change redraws at the new resolution.
    holder->setScaleX(2);
    r.render(stage);
    // At scale 2 the 20-pixel square covers x 100 to 140; 135 lies beyond 120, where it ended
    // before.
    EXPECT_EQ(pixelAt(r.surface(), 135, 10), 0xFF00FF00u);
    // Changed while off the target, then brought back: the new look shows, not the old picture.
    holder->setX(2000);
    r.render(stage);
    inner->graphics().clear();
    inner->graphics().beginFill(0xFF0000);  // red -> shown blue through the filter
    inner->graphics().drawRect(0, 0, 20, 20);
    // This frame meets the change while the holder is out of sight. The kept picture must still
    // count as out of date afterwards, or the earlier green would come back at x = 110.
    r.render(stage);
    holder->setX(100);
    r.render(stage);
    EXPECT_EQ(pixelAt(r.surface(), 110, 10), 0xFF0000FFu);
}

TEST(Renderer, CacheAsBitmapLooksTheSameAndReleasesItsPictureWhenTurnedOff) {
    auto build = [](Stage& stage) {
        auto holder = std::make_shared<Sprite>();
        holder->addChild(filledRect(0, 0, 30, 30, 0x336699));
        holder->addChild(filledRect(10, 10, 30, 30, 0xCC3300, 0.5));
        holder->setX(20.5);
        holder->setY(10);
        stage.addChild(holder);
        return holder;
    };
    Stage plainStage, cachedStage;
    build(plainStage);
    auto cached = build(cachedStage);
    cached->setCacheAsBitmap(true);
    Renderer plain, withCache;
    plain.render(plainStage);
    withCache.render(cachedStage);
    ASSERT_NE(cached->renderCache(), nullptr);
    EXPECT_NE(cached->renderCache()->surface, nullptr);
    int worst = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 70; ++x)
            worst = std::max(worst, colourDistance(pixelAt(plain.surface(), x, y), pixelAt(withCache.surface(), x, y)));
    EXPECT_LE(worst, 2);
    cached->setCacheAsBitmap(false);
    withCache.render(cachedStage);
    // Either the cache object is gone or it has let go of its surface; both count as released.
    EXPECT_TRUE(cached->renderCache() == nullptr || cached->renderCache()->surface == nullptr);
}

TEST(Renderer, DrawIntoPictureMatchesTheStage) {
    Stage stage;
    auto holder = std::make_shared<Sprite>();
    holder->addChild(filledRect(0, 0, 40, 40, 0x336699));
    auto child = filledRect(10, 10, 10, 10, 0xFFCC00, 0.5);
    holder->addChild(child);
    holder->setX(20);
    holder->setY(20);
    holder->setRotation(30);
    stage.addChild(holder);
    Renderer r;
    r.render(stage);
    BitmapData snap(640, 960, false, 0xFFFFFFFF);
    snap.draw(stage);
    int worst = 0;
    // The steps of 3 give 34 x 34 samples and span the turned holder, which lies within x 0 to 55
    // and y 20 to 75.
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3) worst = std::max(worst, colourDistance(snap.getPixel32(x, y), pixelAt(r.surface(), x, y)));
    EXPECT_LE(worst, 1);
}

// Turned, scaled and text objects that keep their place are drawn from a picture made once;
// each case builds a scene with one such object and returns a change of its content.
struct KeptCase {
    const char* name;
    // Adds the object to the stage and hands back the change. The returned function holds the
    // object by shared pointer, so it may run at once or after some frames.
    std::function<std::function<void()>(Stage&)> build;
};

// Stripes 4 pixels wide, alternating opaque and partly transparent, so that errors in place,
// smoothing or blending show up as differing pixels.
std::shared_ptr<BitmapData> stripes(int size) {
    auto bd = std::make_shared<BitmapData>(size, size, true, 0xC0E0C020);
    for (int x = 0; x < size; x += 8) bd->fillRect(Rect(x, 0, 4, size), 0xFF8040A0);
    return bd;
}

std::shared_ptr<TextField> label(const std::string& text) {
    auto t = std::make_shared<TextField>();
    t->setDefaultTextFormat(TextFormat("Arial", 18, 0xFFFFFF));
    t->setText(text);
    t->setWidth(200);
    t->setHeight(26);
    return t;
}

const KeptCase kKeptCases[] = {
    {"turnedSmooth",
     [](Stage& s) -> std::function<void()> {
         auto b = std::make_shared<Bitmap>(stripes(48), true);
         b->setX(120.5), b->setY(90.25), b->setRotation(20);
         s.addChild(b);
         return [b] { b->bitmapData()->fillRect(Rect(0, 20, 48, 6), 0xFF00FF00); };
     }},
    {"scaledNearestFaded",
     [](Stage& s) -> std::function<void()> {
         auto b = std::make_shared<Bitmap>(stripes(40));
         b->setX(30), b->setY(40), b->setScaleX(1.7), b->setScaleY(0.6), b->setAlpha(0.6);
         s.addChild(b);
         return [b] { b->bitmapData()->fillRect(Rect(10, 10, 12, 12), 0x00000000); };
     }},
    {"turnedUnderScrollRect",
     [](Stage& s) -> std::function<void()> {
         auto view = std::make_shared<Sprite>();
         // The visible stage area is x 50 to 110, y 60 to 110. In the view's space the turned
         // square reaches about -5 to 85 by 5 to 96, past the clip's 10 to 70 by 10 to 60 on all
         // four sides.
         view->setX(50), view->setY(60), view->setScrollRect(Rect(10, 10, 60, 50));
         auto b = std::make_shared<Bitmap>(stripes(64), true);
         b->setX(40), b->setY(5), b->setRotation(45);
         view->addChild(b);
         s.addChild(view);
         return [b] { b->bitmapData()->fillRect(Rect(0, 0, 64, 10), 0xFF0000FF); };
     }},
    {"textAtFraction",
     [](Stage& s) -> std::function<void()> {
         auto t = label("Score 1234");
         t->setX(60.5), t->setY(200.25);
         s.addChild(t);
         return [t] { t->setText("Gold 98765"); };
     }},
    {"fadedText",
     [](Stage& s) -> std::function<void()> {
         auto t = label("Combo x5");
         t->setX(20), t->setY(20), t->setAlpha(0.5);
         s.addChild(t);
         // One digit differs while the object's place, size and opacity stay the same, so a
         // picture judged by those alone would show the old text.
         return [t] { t->setText("Combo x6"); };
     }},
};

class KeptPictures : public ::testing::TestWithParam<KeptCase> {};

// Compares a renderer that has kept a picture with direct drawing, before and after a content
// change. Exact equality needs the same stage colour and the same build function on both sides.
TEST_P(KeptPictures, LookExactlyLikeTheDirectDrawingAndFollowChanges) {
    const KeptCase& c = GetParam();
    Stage kept;
    kept.setColor(0x203040);
    auto change = c.build(kept);
    Renderer r;
    r.render(kept);  // first frame at this place: drawn straight
    // A copy, because later frames draw into the renderer's own surface.
    cairo_surface_t* direct = pixel::copySurface(r.surface());
    for (int frame = 2; frame <= 3; ++frame) {  // the picture is made, then reused
        // Without this the unchanged stage would be skipped, and the old pixels compared with
        // themselves.
        r.invalidateAll();
        r.render(kept);
        EXPECT_EQ(differingPixels(r.surface(), direct), 0) << c.name << " frame " << frame;
    }
    cairo_surface_destroy(direct);
    // A content change in place shows at once, in a partial frame and in a full one.
    change();
    Stage reference;
    reference.setColor(0x203040);
    // Built and changed before its first render, so the fresh renderer has no earlier picture to
    // fall back on.
    c.build(reference)();
    Renderer fresh;
    fresh.render(reference);
    // The partial frame comes first, because invalidateAll would hide a change that failed to mark
    // its own area.
    r.render(kept);
    EXPECT_EQ(differingPixels(r.surface(), fresh.surface()), 0) << c.name << " after the change";
    r.invalidateAll();
    r.render(kept);
    EXPECT_EQ(differingPixels(r.surface(), fresh.surface()), 0) << c.name << " after the change, full frame";
}

INSTANTIATE_TEST_SUITE_P(Table, KeptPictures, ::testing::ValuesIn(kKeptCases),
                         [](const ::testing::TestParamInfo<KeptCase>& i) { return std::string(i.param.name); });

// A picture made for one rotation is of no use at the next, so while the angle differs from frame
// to frame the cache entry exists but holds no content.
TEST(KeptPictures, ObjectInMotionKeepsNoPicture) {
    Stage stage;
    auto b = std::make_shared<Bitmap>(stripes(48), true);
    b->setX(100), b->setY(100);
    stage.addChild(b);
    Renderer r;
    for (int i = 1; i <= 4; ++i) {
        b->setRotation(10.0 * i);
        r.render(stage);
        ASSERT_NE(b->renderCache(), nullptr);
        EXPECT_EQ(b->renderCache()->content, nullptr) << "frame " << i;
    }
    // Nothing has changed since the fourth frame, so the redraw has to be forced; it is the second
    // one at 40 degrees.
    r.invalidateAll();
    r.render(stage);  // the same place twice: now it is kept
    EXPECT_NE(b->renderCache()->content, nullptr);
}

}  // namespace
