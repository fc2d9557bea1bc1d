/*
 * Builds small pictures in memory, puts them through pixel access, copying, drawing and decoding,
 * and compares single pixels with 0xAARRGGBB values worked out by hand. Encoded input is made on
 * the spot or written out as byte lists, so no picture files are needed. The failure cases pin
 * down one rule: a picture that can't be made comes back as a 0 by 0 bitmap with a warning, not as
 * null. A scoped log hook gathers those warnings, so it has to be in place before the call under
 * test.
 */
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rt/base/Log.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/display/BitmapData.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"

using namespace velmora::rt;

namespace {

std::filesystem::path tempDir() {
    auto d = std::filesystem::path(VELMORA_BINARY_DIR) / "test-out" / "bitmapdata";
    std::filesystem::create_directories(d);
    return d;
}

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that can't
// be opened yields an empty vector, not an error.
std::vector<std::uint8_t> readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects warnings while alive.
struct WarningCatcher {
    std::vector<std::string> lines;
    LogSink previous;
    WarningCatcher() {
        // The sink captures this, so the catcher must stay where it was built, and nested catchers
        // must end in reverse order for each to put back the sink it replaced. Messages of other
        // levels are dropped meanwhile, not passed on.
        previous = setLogSink([this](LogLevel l, std::string_view, std::string_view m) {
            if (l == LogLevel::Warn) lines.emplace_back(m);
        });
    }
    ~WarningCatcher() { setLogSink(previous); }
};

TEST(BitmapData, FillGetSetPixelsUnpremultiplied) {
    BitmapData bd(10, 10, true, 0x00000000);
    EXPECT_EQ(bd.getPixel32(3, 3), 0u);
    bd.fillRect(Rect(2, 2, 3, 3), 0x80FF0000);
    // Storage scales red by alpha, 255 * 128 / 255 = 128, and reading divides again. Rounding on
    // the way is why red gets a tolerance of 1 while alpha is compared exactly.
    std::uint32_t p = bd.getPixel32(3, 3);
    EXPECT_EQ(p >> 24, 0x80u);
    EXPECT_NEAR(double((p >> 16) & 0xff), 255, 1);  // survives premultiplied storage
    EXPECT_EQ(bd.getPixel32(5, 5), 0u);             // right/bottom edges are exclusive
    bd.setPixel32(0, 0, 0xFF123456);
    EXPECT_EQ(bd.getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(bd.getPixel(0, 0), 0x123456u);
    EXPECT_EQ(bd.getPixel32(-1, 0), 0u);  // outside reads as transparent
    bd.setPixel32(99, 99, 0xFFFFFFFF);    // outside writes are ignored
    // An opaque picture forces alpha.
    BitmapData opaque(4, 4, false, 0x00112233);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF112233u);
}

TEST(BitmapData, CopyPixelsClipsAndCloneIsIndependent) {
    BitmapData src(4, 4, true, 0xFF0000FF);
    src.setPixel32(3, 3, 0xFFFF0000);
    BitmapData dst(6, 6, true, 0);
    // The rectangle is cut to the corner the 4x4 source really has, (2,2) to (3,3), so the red
    // pixel at (3,3) lands at 4 + 3 - 2 = 5.
    dst.copyPixels(src, Rect(2, 2, 10, 10), Point(4, 4));  // only 2x2 fits
    EXPECT_EQ(dst.getPixel32(4, 4), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(3, 3), 0u);
    // Source (x,y) goes to (x-3,y-3), which leaves only source (3,3) inside, at (0,0).
    dst.copyPixels(src, Rect(0, 0, 4, 4), Point(-3, -3));  // negative destination
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFFFF0000u);
    auto copy = dst.clone();
    dst.setPixel32(0, 0, 0);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFFFF0000u);
    auto v = copy->version();
    copy->dispose();
    EXPECT_TRUE(copy->disposed());
    EXPECT_EQ(copy->width(), 0);
    EXPECT_EQ(copy->getPixel32(0, 0), 0u);
    EXPECT_GT(copy->version(), v);
    copy->fillRect(Rect(0, 0, 1, 1), 0xFFFFFFFF);  // harmless after dispose
}

TEST(BitmapData, DrawRendersASubtreeThroughTheMatrix) {
    auto holder = std::make_shared<Sprite>();
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, 10, 10);
    holder->addChild(s);
    holder->setX(500);  // the source's own transform is not used
    BitmapData bd(40, 40, true, 0);
    // The 10x10 box maps to 2 * 0 + 5 = 5 up to 2 * 10 + 5 = 25 on both axes, hence paint at 24
    // and none at 4 or 26. Had the holder's x of 500 counted, the box would miss the bitmap.
    bd.draw(*holder, Matrix(2, 0, 0, 2, 5, 5));
    EXPECT_EQ(bd.getPixel32(6, 6), 0xFF00FF00u);
    EXPECT_EQ(bd.getPixel32(24, 24), 0xFF00FF00u);
    EXPECT_EQ(bd.getPixel32(26, 26), 0u);
    EXPECT_EQ(bd.getPixel32(4, 4), 0u);
    // Colour transform and clip rectangle.
    BitmapData bd2(40, 40, true, 0);
    // Zero colour multipliers wipe out the green and the offset of 255 puts in full red; alpha
    // keeps its multiplier of 1. The shape also covers (7,7), so the empty pixel there comes from
    // the clip.
    ColorTransform red(0, 0, 0, 1, 255, 0, 0, 0);
    bd2.draw(*holder, Matrix(), &red, Rect(0, 0, 5, 5));
    EXPECT_EQ(bd2.getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(bd2.getPixel32(7, 7), 0u);
}

TEST(BitmapData, PngAndSvgDecode) {
    BitmapData bd(3, 2, true, 0x80FF8000);
    bd.setPixel32(2, 1, 0xFF00FF00);
    auto path = tempDir() / "roundtrip.png";
    ASSERT_TRUE(bd.writePng(path));
    auto bytes = readAll(path);
    // One PNG by three routes: raw bytes, the file, and zlib-compressed bytes, which fromBytes
    // must unpack before it can decode the picture.
    for (const auto& decoded : {BitmapData::fromPngBytes(bytes), BitmapData::fromFile(path),
                                BitmapData::fromBytes(zlib::compress(bytes))}) {
        ASSERT_EQ(decoded->width(), 3);
        ASSERT_EQ(decoded->height(), 2);
        EXPECT_EQ(decoded->getPixel32(2, 1), 0xFF00FF00u);
        EXPECT_EQ(decoded->getPixel32(0, 0) >> 24, 0x80u);
    }
    std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
        "<rect x='0' y='0' width='10' height='10' fill='#ff0000'/></svg>";
    std::vector<std::uint8_t> svgBytes(svg.begin(), svg.end());
    auto natural = BitmapData::fromBytes(svgBytes);
    ASSERT_EQ(natural->width(), 20);
    ASSERT_EQ(natural->height(), 10);
    EXPECT_EQ(natural->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(natural->getPixel32(15, 5), 0u);
    // The scale is 40 / 20 = 2, so the red area grows to 20x20; (15,15) is red only if the drawing
    // was scaled along with the bitmap.
    auto scaled = BitmapData::fromSvgBytes(svgBytes, 40);  // height follows the aspect ratio
    EXPECT_EQ(scaled->width(), 40);
    EXPECT_EQ(scaled->height(), 20);
    EXPECT_EQ(scaled->getPixel32(15, 15), 0xFFFF0000u);
}

TEST(BitmapData, JpegDecode) {
    GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 8);
    ASSERT_NE(pb, nullptr);
    // gdk_pixbuf_fill takes RGBA, while getPixel32 gives ARGB, so red 0x20 is the top byte here
    // and the second one below. JPEG is lossy, hence the tolerance of 8 per channel.
    gdk_pixbuf_fill(pb, 0x2080E0FF);
    gchar* buf = nullptr;
    gsize len = 0;
    ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pb, &buf, &len, "jpeg", nullptr, "quality", "95", nullptr));
    std::vector<std::uint8_t> bytes(buf, buf + len);
    g_free(buf);
    g_object_unref(pb);
    auto bd = BitmapData::fromBytes(bytes);
    ASSERT_EQ(bd->width(), 16);
    ASSERT_EQ(bd->height(), 8);
    std::uint32_t p = bd->getPixel32(8, 4);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(double((p >> 16) & 0xff), 0x20, 8);
    EXPECT_NEAR(double((p >> 8) & 0xff), 0x80, 8);
    EXPECT_NEAR(double(p & 0xff), 0xE0, 8);
}

TEST(BitmapData, UndecodablePictureGivesEmptyBitmapAndWarning) {
    struct Bad {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncatedPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H'};
    // A header claiming 40000x40000 pixels: refused before any decoding or allocation.
    std::vector<std::uint8_t> hugePng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                         0, 0, 0x9C, 0x40, 0, 0, 0x9C, 0x40, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    std::string hugeSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='90000' height='90000'/>";
    const Bad cases[] = {
        {"oversized png", hugePng},
        {"oversized svg", std::vector<std::uint8_t>(hugeSvg.begin(), hugeSvg.end())},
        {"empty", {}},
        {"garbage", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"truncated png", truncatedPng},
        {"broken svg", {'<', 's', 'v', 'g', ' ', '<', '<'}},
        {"truncated jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F'}},
    };
    for (const auto& c : cases) {
        WarningCatcher w;
        auto bd = BitmapData::fromBytes(c.bytes);
        ASSERT_NE(bd, nullptr) << c.name;
        EXPECT_EQ(bd->width(), 0) << c.name;
        EXPECT_EQ(bd->height(), 0) << c.name;
        EXPECT_FALSE(w.lines.empty()) << c.name;
    }
    {
        WarningCatcher big;
        // Two separate limits: 9000x2 is only 18,000 pixels but too long on one side, while
        // 5000x5000 has shorter sides but 25,000,000 pixels. Each refusal logs exactly one
        // warning.
        BitmapData tooWide(9000, 2);
        BitmapData tooMany(5000, 5000);
        EXPECT_EQ(tooWide.width(), 0);
        EXPECT_EQ(tooMany.height(), 0);
        EXPECT_EQ(big.lines.size(), 2u);
        BitmapData largest(8191, 2048, true, 0);  // 16.7 million pixels is still allowed
        EXPECT_EQ(largest.width(), 8191);
    }
    WarningCatcher w;
    auto missing = BitmapData::fromFile(tempDir() / "no-such-picture.png");
    EXPECT_EQ(missing->width(), 0);
    ASSERT_FALSE(w.lines.empty());
    EXPECT_NE(w.lines.front().find("no-such-picture.png"), std::string::npos);
}

}  // namespace
