#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/Renderer.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;

namespace {

// A banner: a body with rounded (see-through) corners and stripes across it, opaque inside.
std::shared_ptr<BitmapData> banner(int w, int h, std::uint32_t colour) {
    auto bd = std::make_shared<BitmapData>(w, h, true, 0);
    Shape body;
    body.graphics().beginFill(colour);
    body.graphics().drawRoundRect(0, 0, w, h, 28);
    body.graphics().beginFill(colour ^ 0x604020);
    for (int x = 20; x < w - 20; x += 60) body.graphics().drawRect(x, 10, 12, h - 20);
    cairo_t* cr = cairo_create(bd->surface());
    Renderer::drawTree(cr, body, Matrix());
    cairo_destroy(cr);
    bd->markChanged();
    return bd;
}

std::shared_ptr<Bitmap> bitmapAt(std::shared_ptr<BitmapData> data, double x, double y) {
    auto b = std::make_shared<Bitmap>(std::move(data));
    b->setX(x);
    b->setY(y);
    return b;
}

// A banner carousel over an opaque backdrop: a scroll window over a row of banners, with
// something see-through between the backdrop and the banners and a rim and dots over them. Some banners
// must not hide what lies under them: faded, tinted, off the pixel grid, under a faded
// container, or with a see-through hole in their rows.
struct Carousel {
    Stage stage;
    std::shared_ptr<Sprite> window, row;
    std::vector<std::shared_ptr<Bitmap>> banners;
    std::shared_ptr<Shape> under, rim;

    Carousel() {
        stage.setColor(0x102030);
        auto back = std::make_shared<BitmapData>(640, 960, false, 0xFF304860);
        back->fillRect(Rect(0, 200, 640, 60), 0xFF806040);
        stage.addChild(bitmapAt(back, 0, 0));
        under = filledRect(30, 150, 580, 200, 0xF0E0A0, 0.5);
        stage.addChild(under);
        window = std::make_shared<Sprite>();
        window->setX(50);
        window->setY(160);
        window->setScrollRect(Rect(0, 0, 540, 170));
        stage.addChild(window);
        row = std::make_shared<Sprite>();
        window->addChild(row);
        const std::uint32_t colours[] = {0xE04040, 0x40C040, 0x4060E0, 0xE0C020, 0xA040C0, 0x40C0C0};
        for (int i = 0; i < 6; ++i) {
            auto b = bitmapAt(banner(540, 170, colours[i]), 540.0 * i, 0);
            row->addChild(b);
            banners.push_back(b);
        }
        banners[1]->setAlpha(0.6);
        banners[2]->setColorTransform(ColorTransform(0.5, 1, 1, 1, 40, 0, 0, 0));
        banners[3]->setY(0.5);
        auto faded = std::make_shared<Sprite>();
        faded->setAlpha(0.7);
        faded->setX(540.0 * 4);
        row->addChild(faded);
        row->removeChild(banners[4].get());
        banners[4]->setX(0);
        faded->addChild(banners[4]);
        banners[5]->bitmapData()->fillRect(Rect(200, 40, 3, 90), 0x00000000);
        // The rim: half-opaque strips over the window's edges, and a dot row.
        auto strip = std::make_shared<BitmapData>(560, 12, true, 0xC0F2C14E);
        strip->fillRect(Rect(0, 4, 560, 4), 0xFFA8761B);
        stage.addChild(bitmapAt(strip, 40, 154));
        stage.addChild(bitmapAt(strip, 40, 324));
        rim = std::make_shared<Shape>();
        rim->graphics().beginFill(0x1D1B3A, 0.6);
        for (int i = 0; i < 4; ++i) rim->graphics().drawRect(480 + 26 * i, 300, 14, 14);
        stage.addChild(rim);
    }
};

// The whole stage drawn by the general path, with nothing kept from earlier frames.
cairo_surface_t* drawnAfresh(Stage& stage) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
    cairo_t* cr = cairo_create(s);
    const std::uint32_t c = stage.color();
    cairo_set_source_rgb(cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0);
    cairo_paint(cr);
    Renderer::drawTree(cr, stage, Matrix());
    cairo_destroy(cr);
    return s;
}

// The window scrolls over each banner in turn, by whole and by fractional steps, and the row
// moves under it: every frame redrawn in part must match the general path to the last bit.
TEST(OpaqueCover, ScrolledBannersMatchTheGeneralPathPixelForPixel) {
    struct Step {
        const char* name;
        std::function<void(Carousel&, int)> apply;
    };
    const Step steps[] = {
        {"wholeSteps", [](Carousel& c, int i) { c.window->setScrollRect(Rect(37.0 * i, 0, 540, 170)); }},
        {"fractionalSteps", [](Carousel& c, int i) { c.window->setScrollRect(Rect(41.5 * i, 0.25, 540, 170)); }},
        {"rowMoves", [](Carousel& c, int i) { c.row->setX(-53.0 * i); }},
        {"underChanges", [](Carousel& c, int i) { c.under->setAlpha(0.5 + 0.04 * (i % 10)); }},
    };
    for (const Step& step : steps) {
        Carousel scene;
        Renderer renderer;
        renderer.render(scene.stage);
        for (int i = 1; i <= 80; ++i) {
            step.apply(scene, i);
            renderer.render(scene.stage);
            ASSERT_LT(renderer.lastFramePixels(), 640u * 960u / 2) << step.name << " " << i;
            cairo_surface_t* fresh = drawnAfresh(scene.stage);
            ASSERT_EQ(differingPixels(renderer.surface(), fresh), 0) << step.name << " frame " << i;
            cairo_surface_destroy(fresh);
        }
    }
}

// A banner whose picture changes (a hole opens, then closes) while it stays in place.
TEST(OpaqueCover, PictureChangeUnderTheWindowIsSeen) {
    Carousel scene;
    Renderer renderer;
    renderer.render(scene.stage);
    const auto& data = scene.banners[0]->bitmapData();
    for (std::uint32_t fill : {0x00000000u, 0x80FF0000u, 0xFF00FF00u}) {
        data->fillRect(Rect(100, 60, 40, 40), fill);
        renderer.render(scene.stage);
        cairo_surface_t* fresh = drawnAfresh(scene.stage);
        EXPECT_EQ(differingPixels(renderer.surface(), fresh), 0) << std::hex << fill;
        cairo_surface_destroy(fresh);
    }
}

TEST(OpaqueCover, OpaqueRunsAreTheLongestFullyOpaqueRunOfEachRow) {
    auto bd = std::make_shared<BitmapData>(10, 4, true, 0);
    bd->fillRect(Rect(0, 0, 10, 1), 0xFF102030);                                  // whole row
    bd->fillRect(Rect(1, 1, 2, 1), 0xFF102030), bd->fillRect(Rect(5, 1, 4, 1), 0xFF102030);  // the longer of two
    bd->fillRect(Rect(0, 2, 10, 1), 0xFE102030);                                  // nearly opaque: none
    bd->fillRect(Rect(3, 3, 4, 1), 0xFF102030), bd->setPixel32(5, 3, 0x80102030);  // a softer pixel splits it
    std::vector<std::int32_t> runs;
    pixel::opaqueRuns(bd->surface(), runs);
    const std::vector<std::int32_t> expected = {0, 10, 5, 9, 0, 0, 3, 5};
    EXPECT_EQ(runs, expected);
}

}  // namespace
