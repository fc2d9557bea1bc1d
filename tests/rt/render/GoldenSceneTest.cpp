/*
 * Renders one fixed scene and compares it pixel by pixel with a picture stored in the source tree.
 * buildScene fills the stage, the renderer draws it once, and the test either rewrites the stored
 * picture or counts the pixels that differ from it. Any change to the scene's numbers or its order
 * of children can alter the result, and then the stored picture has to be rewritten too. On
 * failure the rendered frame is saved under the build directory for viewing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "RenderTestUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Renderer.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;

namespace {

// Starts full of colour a and paints every second cell with b. Even rows of cells start at x =
// cell and odd rows at 0, so with cell 12 the first row paints 12, 36, 60 and 84.
std::shared_ptr<BitmapData> checker(int size, int cell, std::uint32_t a, std::uint32_t b) {
    auto bd = std::make_shared<BitmapData>(size, size, true, a);
    for (int y = 0; y < size; y += cell)
        for (int x = (y / cell) % 2 == 0 ? cell : 0; x < size; x += 2 * cell) bd->fillRect(Rect(x, y, cell, cell), b);
    return bd;
}

// A scene using every drawing feature: shapes, pictures under rotation/scale/mirror, alpha,
// colour transforms, a clip rectangle, filters and an SVG picture.
void buildScene(Stage& stage) {
    stage.setColor(0x203040);
    auto bg = std::make_shared<Shape>();
    bg->graphics().beginFill(0x406080);
    bg->graphics().drawRoundRect(20, 20, 600, 920, 60);
    bg->graphics().endFill();
    bg->graphics().lineStyle(6, 0xFFFFFF, 0.5);
    bg->graphics().moveTo(40, 900);
    bg->graphics().lineTo(600, 620);
    bg->graphics().lineTo(600, 900);
    stage.addChild(bg);

    auto board = std::make_shared<Sprite>();
    board->setX(60);
    board->setY(60);
    stage.addChild(board);
    // One BitmapData is shared by the six turned tiles and the grey one further down, so drawing
    // one must not alter the pixels for the others.
    auto tile = checker(96, 12, 0xFFE0C020, 0xFF8040A0);
    for (int i = 0; i < 6; ++i) {
        auto b = std::make_shared<Bitmap>(tile, i % 2 == 0);
        b->setX(50 + (i % 3) * 180);
        // Three columns by two rows, using integer division: i = 4 lands in column 1, row 1, at
        // (230, 230) on the board.
        b->setY(50 + (i / 3) * 180);
        b->setRotation(i * 25.0);
        // Tile 4 is mirrored at the size the formula would give it, 0.8 + 0.4 = 1.2.
        b->setScaleX(i == 4 ? -1.2 : 0.8 + 0.1 * i);
        b->setScaleY(0.8 + 0.05 * i);
        if (i == 2) b->setAlpha(0.5);
        if (i == 3) b->setColorTransform(ColorTransform(0.5, 0.5, 0.5, 1));
        // Pushes channels to their limits: red 0xE0 + 120 = 344 goes past 255, while green 0x40 -
        // 60 = 4 stays just above zero.
        if (i == 5) b->setColorTransform(ColorTransform(1, 1, 1, 1, 120, -60, 0, 0));
        board->addChild(b);
    }

    auto clip = std::make_shared<Sprite>();
    clip->setX(40);
    clip->setY(460);
    // The ellipses together span 350x180 from the origin, so this window cuts them at the left,
    // top and right.
    clip->setScrollRect(Rect(30, 30, 260, 160));
    for (int i = 0; i < 4; ++i) {
        auto e = std::make_shared<Shape>();
        // From i = 2 the sum carries from green into red: 0x30D080 + 0x404000 = 0x711080.
        e->graphics().beginFill(0x30D080 + i * 0x202000, 0.8);
        e->graphics().drawEllipse(i * 70, i * 30, 140, 90);
        clip->addChild(e);
    }
    stage.addChild(clip);

    auto glowing = std::make_shared<Sprite>();
    auto star = std::make_shared<Shape>();
    star->graphics().beginFill(0xFFFFFF);
    star->graphics().moveTo(50, 0);
    star->graphics().lineTo(62, 36);
    star->graphics().lineTo(100, 38);
    star->graphics().lineTo(70, 60);
    star->graphics().lineTo(80, 96);
    star->graphics().lineTo(50, 75);
    star->graphics().lineTo(20, 96);
    star->graphics().lineTo(30, 60);
    star->graphics().lineTo(0, 38);
    // No line leads back to (50, 0), because filling closes the outline by itself.
    star->graphics().lineTo(38, 36);
    glowing->addChild(star);
    glowing->setX(400);
    glowing->setY(480);
    GlowFilter glow;
    glow.color = 0xFF3000;
    glow.blurX = glow.blurY = 12;
    glow.strength = 2;
    glow.quality = 2;
    glowing->setFilters({glow});
    stage.addChild(glowing);

    auto grey = std::make_shared<Sprite>();
    grey->addChild(std::make_shared<Bitmap>(tile));
    grey->setX(420);
    grey->setY(700);
    const double r = 0.3086, g = 0.6094, b = 0.082;
    // The two tile colours remain distinct as greys of about 189 and 92.
    grey->setFilters({ColorMatrixFilter{{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}}});
    stage.addChild(grey);

    // The stroke adds 4 to the radius of 50, which leaves a 6 pixel margin inside the 120 pixel
    // picture.
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120'>"
        "<circle cx='60' cy='60' r='50' fill='#ffcc00' stroke='#aa3300' stroke-width='8'/></svg>";
    auto pic = std::make_shared<Bitmap>(BitmapData::fromSvgBytes(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size())));
    pic->setX(80);
    pic->setY(700);
    stage.addChild(pic);
}

TEST(GoldenScene, RenderedSceneMatchesTheCommittedPicture) {
    Stage stage;
    buildScene(stage);
    Renderer renderer;
    renderer.render(stage);

    const auto golden = std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/rt/render/golden/scene.png";
    const auto outDir = std::filesystem::path(VELMORA_BINARY_DIR) / "test-out" / "golden";
    std::filesystem::create_directories(outDir);
    // Only the exact value 1 rewrites the picture. That run then ends as skipped, since comparing
    // the frame with itself would prove nothing.
    if (const char* upd = std::getenv("VELMORA_UPDATE_GOLDEN"); upd && std::string(upd) == "1") {
        ASSERT_TRUE(renderer.writePng(golden));
        GTEST_SKIP() << "golden picture rewritten";
    }
    auto expected = BitmapData::fromFile(golden);
    // The size is asserted before the loops below, which read a full 640x960 pixels from both
    // pictures.
    ASSERT_EQ(expected->width(), 640) << "missing golden picture " << golden;
    ASSERT_EQ(expected->height(), 960);

    int worst = 0;
    long differing = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 640; ++x) {
            int d = colourDistance(pixelAt(renderer.surface(), x, y), expected->getPixel32(x, y));
            worst = std::max(worst, d);
            // Differences up to 8 are never counted, however many pixels have them; worst is kept
            // for the message only.
            if (d > 8) ++differing;
        }
    }
    // A few pixels may differ (sampling ties at cell borders, rasteriser versions); a missing,
    // moved or recoloured object changes far more.
    bool ok = differing <= 100;
    // Saved before the check reports, so the file named in the message is already written.
    if (!ok) renderer.writePng(outDir / "scene.actual.png");
    EXPECT_TRUE(ok) << differing << " pixels differ (worst channel difference " << worst << "); actual picture in "
                    << (outDir / "scene.actual.png");
}

}  // namespace
