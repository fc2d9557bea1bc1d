/*
 * Checks that redrawing only the changed parts of a stage gives the same pixels as redrawing all
 * of it. A scene with many kinds of display object is changed in small steps and rendered by two
 * renderers, one partial and one forced to draw in full, and their surfaces are compared. Further
 * tests count drawn and skipped frames, bound the redrawn area, and cover the cases where a full
 * frame is needed. A renderer's first frame draws everything, so each test renders once before
 * making its change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RenderTestUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Renderer.hpp"
#include "rt/text/TextField.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;

namespace {

// Fills the square with the first colour and then paints every other cell in the second. Even rows
// start one cell in and odd rows at 0: with size 48 and cell 8, the top row is painted at x 8, 24
// and 40, the next at 0, 16 and 32.
std::shared_ptr<BitmapData> checker(int size, int cell, std::uint32_t a, std::uint32_t b) {
    auto bd = std::make_shared<BitmapData>(size, size, true, a);
    for (int y = 0; y < size; y += cell)
        for (int x = (y / cell) % 2 == 0 ? cell : 0; x < size; x += 2 * cell) bd->fillRect(Rect(x, y, cell, cell), b);
    return bd;
}

// One of each kind of object the renderer draws, overlapping so that a stale or missing pixel
// shows against what lies under it.
struct Scene {
    Stage stage;
    std::shared_ptr<Bitmap> backdrop, turned, tinted;
    std::shared_ptr<Sprite> group, view, glowing;
    std::shared_ptr<Shape> box, inGroup, star;
    std::shared_ptr<TextField> label;
    std::shared_ptr<MovieClip> clip;

    explicit Scene(bool opaqueBackdrop) {
        stage.setColor(0x203040);
        if (opaqueBackdrop) {
            // Has no alpha channel and covers the whole 640 by 960 stage, so the stage colour
            // cannot show through. Its two halves differ in colour, so content restored from the
            // wrong half would be noticed.
            auto bd = std::make_shared<BitmapData>(640, 960, false, 0xFF304860);
            bd->fillRect(Rect(0, 480, 640, 480), 0xFF406070);
            backdrop = std::make_shared<Bitmap>(bd);
            stage.addChild(backdrop);
        }
        auto tile = checker(48, 8, 0xFFE0C020, 0xC08040A0);
        // The fraction in the position and the rotation put the edges between pixels, where a
        // redraw area rounded too tightly would leave traces. The tile is shared with the tinted
        // bitmap further down.
        turned = std::make_shared<Bitmap>(tile, true);
        turned->setX(120.5);
        turned->setY(90.25);
        turned->setRotation(20);
        stage.addChild(turned);

        group = std::make_shared<Sprite>();
        group->setX(100);
        group->setY(60);
        // The two shapes overlap between x 50 and 80 and y 40 and 60, so their stacking order is
        // visible, and both are see-through by way of the group.
        box = filledRect(0, 0, 80, 60, 0x3080F0, 0.8);
        inGroup = filledRect(50, 40, 60, 60, 0xF04030);
        group->addChild(box);
        group->addChild(inGroup);
        group->setAlpha(0.9);
        stage.addChild(group);

        tinted = std::make_shared<Bitmap>(tile);
        tinted->setX(260);
        tinted->setY(80);
        tinted->setColorTransform(ColorTransform(0.5, 1, 1, 1, 60, 0, 0, 0));
        stage.addChild(tinted);

        view = std::make_shared<Sprite>();
        view->setX(40);
        view->setY(300);
        view->addChild(std::make_shared<Bitmap>(checker(200, 20, 0xFF20A060, 0xFFF0F0F0)));
        // Shows a 120 by 90 window of the 200 by 200 checker; content outside it must neither be
        // drawn nor leave traces when it moves.
        view->setScrollRect(Rect(20, 20, 120, 90));
        stage.addChild(view);

        glowing = std::make_shared<Sprite>();
        star = std::make_shared<Shape>();
        star->graphics().beginFill(0xFFFFFF);
        star->graphics().lineStyle(3, 0x000000);
        star->graphics().moveTo(30, 0);
        star->graphics().lineTo(60, 55);
        star->graphics().lineTo(0, 55);
        star->graphics().lineTo(30, 0);
        glowing->addChild(star);
        glowing->setX(300);
        glowing->setY(300);
        GlowFilter glow;
        glow.color = 0xFF3000;
        glow.blurX = glow.blurY = 8;
        glow.strength = 2;
        // The glow reaches beyond the star's outline, so the area to redraw has to be larger than
        // the shape itself.
        glowing->setFilters({glow});
        stage.addChild(glowing);

        label = std::make_shared<TextField>();
        label->setDefaultTextFormat(TextFormat("Arial", 18, 0xFFFFFF));
        label->setText("Score 1234");
        label->setX(60);
        label->setY(200);
        label->setWidth(200);
        label->setHeight(26);
        stage.addChild(label);

        clip = std::make_shared<MovieClip>();
        clip->setTotalFrames(3);
        // One child exists on frame 1 and another on frames 2 and 3, where its key frames move it
        // from (0, 0) to (40, 10). A frame step can therefore swap children or just move one.
        clip->addTimelineChild(filledRect(0, 0, 30, 30, 0x20E0E0), 1, 1);
        FrameKey first, last;
        first.frame = 2, first.x = 0.0, first.y = 0.0;
        last.frame = 3, last.x = 40.0, last.y = 10.0;
        clip->addTimelineChild(filledRect(0, 0, 30, 30, 0xE020E0), 2, 3, {first, last});
        // Stopped, so the clip changes frame only when a test tells it to.
        clip->stop();
        clip->setX(400);
        clip->setY(150);
        stage.addChild(clip);
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&, int step)> apply;
};

// The flag in each parameter pair chooses whether the scene has the opaque backdrop.
class DirtyRegions : public ::testing::TestWithParam<std::tuple<ChangeCase, bool>> {};

// Each change is made three times to two copies of the scene: one renderer redraws only what
// changed, the other the whole stage. Both pictures must be the same to the last bit, and the
// partial frame must really be partial.
TEST_P(DirtyRegions, MatchFullRedrawPixelForPixel) {
    const auto& [change, opaqueBackdrop] = GetParam();
    // Two separate scenes, because rendering a stage uses up its record of changes, and one
    // renderer would take them from the other.
    Scene partial(opaqueBackdrop), whole(opaqueBackdrop);
    Renderer incremental, full;
    incremental.render(partial.stage);
    full.render(whole.stage);
    ASSERT_EQ(differingPixels(incremental.surface(), full.surface()), 0);
    for (int step = 1; step <= 3; ++step) {
        change.apply(partial, step);
        change.apply(whole, step);
        incremental.render(partial.stage);
        // Without this the reference renderer would redraw partially too, and both could be wrong
        // in the same way.
        full.invalidateAll();
        full.render(whole.stage);
        EXPECT_EQ(differingPixels(incremental.surface(), full.surface()), 0) << change.name << " step " << step;
        // The limit is a quarter of the stage, 153,600 of 614,400 pixels. It fails if the renderer
        // falls back to full frames, which the pixel comparison alone would not show.
        EXPECT_LT(incremental.lastFramePixels(), 640u * 960u / 4) << change.name << " step " << step;
    }
}

// The step runs from 1 to 3. Each change must depend on nothing but the step and the scene it is
// given, because it is applied to both copies, which have to stay identical. The clip's step, for
// example, visits frames 2, 3 and 1.
const ChangeCase kChanges[] = {
    {"move", [](Scene& s, int i) { s.turned->setX(120.5 + 37.25 * i); }},
    {"rotate", [](Scene& s, int i) { s.turned->setRotation(20 + 33 * i); }},
    {"scale", [](Scene& s, int i) { s.turned->setScaleY(1 + 0.3 * i); }},
    {"alpha", [](Scene& s, int i) { s.group->setAlpha(0.9 - 0.3 * i); }},
    {"colourTransform", [](Scene& s, int i) { s.tinted->setColorTransform(ColorTransform(1, 0.3 * i, 1, 1)); }},
    {"containerColourTransform",
     [](Scene& s, int i) { s.group->setColorTransform(ColorTransform(1, 1, 1, 1, 40.0 * i, 0, 0, 0)); }},
    {"moveInsideGroup", [](Scene& s, int i) { s.inGroup->setX(50 + 15 * i); }},
    {"add",
     [](Scene& s, int i) {
         auto r = filledRect(0, 0, 25, 25, 0x80FF80, 0.7);
         r->setX(150 + 30 * i);
         r->setY(120);
         s.group->addChild(r);
     }},
    {"remove",
     [](Scene& s, int i) {
         // Takes away a nested child, a rotated bitmap and a text field in turn; their old areas
         // must be redrawn although the objects are gone.
         if (i == 1) s.group->removeChild(s.box);
         if (i == 2) s.stage.removeChild(s.turned);
         if (i == 3) s.stage.removeChild(s.label);
     }},
    {"reparent",
     [](Scene& s, int i) {
         // Steps 1 and 3 move the shape into the clipped view and step 2 moves it back, so both
         // the place it leaves and the place it enters need redrawing.
         if (i % 2 == 1)
             s.view->addChild(s.inGroup);
         else
             s.group->addChild(s.inGroup);
     }},
    {"stacking", [](Scene& s, int) { s.group->swapChildren(s.box.get(), s.inGroup.get()); }},
    {"visibility", [](Scene& s, int i) { s.group->setVisible(i % 2 == 0); }},
    {"scrollRect", [](Scene& s, int i) { s.view->setScrollRect(Rect(20 + 17 * i, 20 + 9 * i, 120, 90)); }},
    {"moveUnderScrollRect", [](Scene& s, int i) { s.view->getChildAt(0)->setY(-15.0 * i); }},
    {"filter",
     [](Scene& s, int i) {
         // The blur is 8, 12 and then 16. Step 1 keeps the scene's original blur and changes just
         // the colour; the later steps make the glow reach further.
         GlowFilter g;
         g.color = 0x00FF00;
         g.blurX = g.blurY = 4 + 4 * i;
         g.strength = 2;
         s.glowing->setFilters({g});
     }},
    {"changeInsideFilter", [](Scene& s, int i) { s.star->setRotation(15 * i); }},
    {"moveFiltered", [](Scene& s, int i) { s.glowing->setX(300 + 21.5 * i); }},
    {"textEdit", [](Scene& s, int i) { s.label->setText(std::string(static_cast<std::size_t>(i) * 3, 'W') + " 99"); }},
    {"clipFrameStep", [](Scene& s, int i) { s.clip->gotoAndStop(i % 3 + 1); }},
    {"pictureChange", [](Scene& s, int i) { s.turned->bitmapData()->fillRect(Rect(8 * i, 0, 8, 48), 0xFF00FF00); }},
    {"twoPlaces",
     [](Scene& s, int i) {
         // Two objects change in one step, each leaving an old area and taking a new one.
         s.turned->setY(90.25 + 10 * i);
         s.clip->setY(150 + 50 * i);
     }},
};

INSTANTIATE_TEST_SUITE_P(
    Table, DirtyRegions, ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ChangeCase, bool>>& i) {
        // The case name becomes part of the test's name, for example "moveOverBackdrop".
        // GoogleTest requires these names to be unique and made of letters, digits and
        // underscores.
        return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) ? "OverBackdrop" : "OverStageColour");
    });

TEST(DirtyRegions, FrameWithNothingShownChangedDrawsNothing) {
    Scene s(true);
    Renderer r;
    r.render(s.stage);
    ASSERT_EQ(r.framesDrawn(), 1u);
    s.group->setVisible(false);
    r.render(s.stage);
    // Hiding the group is itself a visible change, so this frame is drawn.
    EXPECT_EQ(r.framesDrawn(), 2u);
    // Changes under a hidden container are not shown: nothing is drawn.
    s.box->setX(30);
    s.inGroup->setAlpha(0.2);
    r.render(s.stage);
    EXPECT_EQ(r.framesDrawn(), 2u);
    // Three renders so far: two drawn and one skipped.
    EXPECT_EQ(r.framesSkipped(), 1u);
    // Shown again: the hidden changes appear.
    s.group->setVisible(true);
    r.render(s.stage);
    // A renderer with no history draws the whole stage, which makes it the reference for the
    // partial result.
    Renderer fresh;
    fresh.render(s.stage);
    EXPECT_EQ(differingPixels(r.surface(), fresh.surface()), 0);
}

TEST(DirtyRegions, OnlyTheChangedAreaIsRedrawn) {
    Scene s(true);
    Renderer r;
    r.render(s.stage);
    EXPECT_EQ(r.lastFramePixels(), 640u * 960u);
    s.clip->setX(401);  // a 30x30 square moved by a pixel
    r.render(s.stage);
    // Old and new place together span 31 by 30 pixels, or 930. The upper bound of 1,600 leaves
    // room for a margin around them.
    EXPECT_GT(r.lastFramePixels(), 31u * 30u);
    EXPECT_LE(r.lastFramePixels(), 40u * 40u);
    // Two far-apart changes are drawn as two areas, not the span between them.
    s.clip->setX(402);
    s.view->getChildAt(0)->setX(-1);
    r.render(s.stage);
    // The bound is 1,600 for the clip plus 13,000 for the view's 120 by 90 window, each with some
    // margin. One rectangle around both would span about 392 by 240 pixels, over 94,000, and fail.
    EXPECT_LE(r.lastFramePixels(), 40u * 40u + 130u * 100u);
}

// A picture that covers the stage but has a see-through pixel is no backdrop: the stage colour
// must show there, also where a partial frame redraws over earlier content.
TEST(DirtyRegions, PictureWithAHoleIsNoBackdrop) {
    for (bool hole : {false, true}) {
        Stage stage;
        stage.setColor(0xFF0000);
        // The bitmap has an alpha channel in both rounds; only the value of one pixel decides
        // whether it is fully opaque.
        auto picture = std::make_shared<BitmapData>(640, 960, true, 0xFF00FF00);
        if (hole) picture->setPixel32(12, 12, 0x00000000);
        stage.addChild(std::make_shared<Bitmap>(picture));
        // Covers the hole at (12, 12) at first, so that pixel is blue before the partial frame.
        auto marker = filledRect(0, 0, 20, 20, 0x0000FF);
        stage.addChild(marker);
        Renderer r;
        r.render(stage);
        marker->setX(100);  // uncovers (12, 12) in a partial frame
        r.render(stage);
        EXPECT_LT(r.lastFramePixels(), 640u * 960u);
        // Through the hole the stage's red must appear, not the marker's leftover blue.
        EXPECT_EQ(pixelAt(r.surface(), 12, 12), hole ? 0xFFFF0000u : 0xFF00FF00u) << "hole " << hole;
        // The neighbouring pixel shows that the picture itself is still drawn around the hole.
        EXPECT_EQ(pixelAt(r.surface(), 13, 12), 0xFF00FF00u);
        // The picture changes: its hole closes, and the next frame sees that.
        picture->setPixel32(12, 12, 0xFF00FF00);
        // Changing a pixel of the shared picture is enough to trigger a redraw, with no call on
        // the bitmap that shows it.
        r.render(stage);
        EXPECT_EQ(pixelAt(r.surface(), 12, 12), 0xFF00FF00u);
    }
}

TEST(DirtyRegions, AnotherRendererOrStageMeansAFullFrame) {
    Scene s(false);
    Renderer a, b;
    a.render(s.stage);
    b.render(s.stage);
    s.turned->setX(300);
    b.render(s.stage);  // b takes the change; a never saw it
    s.clip->setX(420);
    a.render(s.stage);
    // Only the clip has moved since the last render by b, but a also missed the earlier move. Its
    // surface cannot be patched up from the latest change, so it has to start over.
    EXPECT_EQ(a.lastFramePixels(), 640u * 960u);
    Renderer fresh;
    fresh.render(s.stage);
    EXPECT_EQ(differingPixels(a.surface(), fresh.surface()), 0);
    Scene other(false);
    // The surface still holds the first stage's picture, so nothing on it can be kept for another
    // stage.
    a.render(other.stage);
    EXPECT_EQ(a.lastFramePixels(), 640u * 960u);
}

}  // namespace
