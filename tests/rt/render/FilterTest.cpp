/*
 * Checks the pixel filters and the picture resampler by reading pixels back from small cairo
 * surfaces. Most filter tests change a surface in place and compare it with values worked out by
 * hand; the label test goes through Stage and Renderer to see filters in a whole frame. The
 * resampler tests call blitAffine directly, once against cairo's bilinear drawing and once at a
 * clip edge. Surfaces are raw cairo objects, so the test that obtains one must also destroy it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderTestUtil.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/Renderer.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;

namespace {

// A picture of 20x20 with a solid 10x10 square in the middle.
cairo_surface_t* squareSurface(std::uint32_t argb) {
    BitmapData bd(20, 20, true, 0);
    bd.fillRect(Rect(5, 5, 10, 10), argb);
    // The bitmap is local to this function, so the caller gets a copy of its surface and has to
    // destroy it. The square covers pixels 5 to 14 both ways: 5 is the first inside, 4 the last
    // outside.
    return pixel::copySurface(bd.surface());
}

TEST(Filters, GreyScaleColourMatrix) {
    const double r = 0.3086, g = 0.6094, b = 0.082;
    // Four rows of five numbers, for red, green, blue and alpha. The colour rows are equal, which
    // makes the result grey, and the last row passes alpha through. The weights add up to 1, so
    // 0x80 grey stays 128, while pure red gives 255 x 0.3086 = 78.7, or 79.
    ColorMatrixFilter grey{{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0}};
    struct Case {
        std::uint32_t in;
        int grey;
    };
    for (Case c : {Case{0xFFFF0000, 79}, Case{0xFF00FF00, 155}, Case{0xFF0000FF, 21}, Case{0xFF808080, 128}}) {
        cairo_surface_t* s = squareSurface(c.in);
        pixel::applyColorMatrix(s, grey);
        std::uint32_t out = pixelAt(s, 10, 10);
        EXPECT_NEAR(channel(out, 16), c.grey, 1) << std::hex << c.in;
        EXPECT_EQ(channel(out, 16), channel(out, 8));
        EXPECT_EQ(channel(out, 8), channel(out, 0));
        EXPECT_EQ(out >> 24, 0xFFu);
        EXPECT_EQ(pixelAt(s, 1, 1), 0u);  // transparent stays transparent
        cairo_surface_destroy(s);
    }
}

TEST(Filters, CrossConvolutionKeepsAlphaAndSpreadsColour) {
    // Five taps divided by 3 brighten flat areas: 5 x 48 / 3 = 80, which is 0x50.
    ConvolutionFilter cross{{0, 1, 0, 1, 1, 1, 0, 1, 0}, 3, 0, true};
    cairo_surface_t* s = squareSurface(0xFF303030);
    pixel::applyConvolution(s, cross);
    EXPECT_EQ(pixelAt(s, 10, 10), 0xFF505050u);  // 5 x 0x30 / 3
    // Edge pixel: 4 neighbours inside (the one outside counts as black).
    EXPECT_EQ(pixelAt(s, 5, 10), 0xFF404040u);
    EXPECT_EQ(pixelAt(s, 4, 10) >> 24, 0u);  // alpha preserved: still transparent outside
    ConvolutionFilter blurAlpha{{0, 1, 0, 1, 1, 1, 0, 1, 0}, 5, 0, false};
    // This runs on the surface already convolved above, so only alpha is checked. Pixel (4, 10)
    // has one opaque neighbour, (5, 10), which gives 255 / 5 = 51 = 0x33.
    pixel::applyConvolution(s, blurAlpha);
    EXPECT_EQ(pixelAt(s, 4, 10) >> 24, 0x33u);  // one of five taps opaque
    cairo_surface_destroy(s);
}

TEST(Filters, GlowOuterInnerAndKnockout) {
    GlowFilter outer;
    outer.color = 0x00FF00;
    outer.alpha = 1;
    outer.blurX = outer.blurY = 4;
    outer.strength = 2;
    cairo_surface_t* s = squareSurface(0xFFFF0000);
    pixel::applyGlow(s, outer);
    EXPECT_EQ(pixelAt(s, 10, 10), 0xFFFF0000u);  // inside unchanged
    // One pixel outside the left edge. The strength of the halo is only bounded from below, but
    // its colour must be exact.
    std::uint32_t halo = pixelAt(s, 4, 10);
    EXPECT_GT(channel(halo, 24), 100);
    EXPECT_EQ(channel(halo, 16), 0);
    EXPECT_EQ(channel(halo, 8), 255);  // halo is the glow colour
    EXPECT_EQ(pixelAt(s, 0, 0), 0u);   // beyond the blur reach
    cairo_surface_destroy(s);

    GlowFilter knock = outer;
    knock.knockout = true;
    // applyGlow has overwritten the earlier surface, so each variant starts from a fresh square.
    s = squareSurface(0xFFFF0000);
    pixel::applyGlow(s, knock);
    EXPECT_EQ(pixelAt(s, 10, 10) >> 24, 0u);  // the object itself is cut out
    EXPECT_GT(channel(pixelAt(s, 4, 10), 24), 100);
    cairo_surface_destroy(s);

    // Copied from outer, not from knock, so that the cut-out does not carry over into this case.
    GlowFilter inner = outer;
    inner.inner = true;
    s = squareSurface(0xFFFF0000);
    pixel::applyGlow(s, inner);
    std::uint32_t edge = pixelAt(s, 5, 10), centre = pixelAt(s, 10, 10);
    EXPECT_GT(channel(edge, 8), 100);  // green towards the edge inside
    EXPECT_EQ(edge >> 24, 0xFFu);
    EXPECT_EQ(centre, 0xFFFF0000u);     // far from the edge: unchanged
    EXPECT_EQ(pixelAt(s, 4, 10), 0u);  // nothing outside
    cairo_surface_destroy(s);
}

TEST(Filters, OutlinedLabelOnTheStageGrowsBeyondTheContent) {
    // The label look: a tight glow plus a cross convolution, on a cached copy.
    Stage stage;
    auto label = std::make_shared<Sprite>();
    label->addChild(filledRect(0, 0, 30, 10, 0xFFFFFF));
    label->setX(100);
    label->setY(100);
    GlowFilter g;
    g.color = 0x000000;
    g.blurX = g.blurY = 2;
    g.strength = 10;
    g.quality = 2;
    // On white the cross sums to 5 x 255 / 3 = 425, so the text stays white only if the result is
    // clamped to 255.
    label->setFilters({g, ConvolutionFilter{{0, 1, 0, 1, 1, 1, 0, 1, 0}, 3, 0, true}});
    stage.addChild(label);
    stage.setColor(0x808080);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(pixelAt(r.surface(), 115, 105), 0xFFFFFFFFu);  // white text stays white
    // The label starts at x = 100, so this is two pixels outside it. A red below 0x40 means the
    // black glow hides more than half of the 0x80 stage grey there.
    std::uint32_t ring = pixelAt(r.surface(), 98, 105);
    EXPECT_LT(channel(ring, 16), 0x40);  // dark outline just outside
    EXPECT_EQ(pixelAt(r.surface(), 90, 105), 0xFF808080u);
}

}  // namespace

namespace {

// Our resampler for turned and scaled pictures must look like cairo's.
TEST(PictureResampler, MatchesCairoUnderTransforms) {
    BitmapData src(40, 30, true, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            src.setPixel32(x, y, (x + y) % 7 == 0 ? 0x80FF0000u : (0xFF000000u | (x * 6) << 16 | (y * 8) << 8 | 0x40));
    struct Case {
        const char* name;
        Matrix m;
        double alpha;
    };
    Matrix turned;
    turned.rotate(0.5);
    turned.translate(30.25, 10.5);
    // Mirrored in x, the 40 pixel width runs left from 70.5 to 10.5, which keeps the picture
    // inside the 100x100 target.
    Matrix mirrored(-1.5, 0, 0, 0.75, 70.5, 20);
    const Case cases[] = {{"scaleUp", Matrix(2, 0, 0, 2, 3, 4), 1},
                          {"scaleDown", Matrix(0.5, 0, 0, 0.5, 10.3, 10.7), 1},
                          {"turned", turned, 1},
                          {"mirroredHalfAlpha", mirrored, 0.5}};
    for (const auto& c : cases) {
        cairo_surface_t* ours = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
        cairo_surface_t* ref = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
        // Both targets start from the same opaque colour, so see-through source pixels and the 0.5
        // alpha are compared after blending.
        for (cairo_surface_t* s : {ours, ref}) {
            cairo_t* cr = cairo_create(s);
            cairo_set_source_rgb(cr, 0.2, 0.4, 0.6);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        pixel::blitAffine(ours, Rect(0, 0, 100, 100), src.surface(), c.m, c.alpha, true);
        cairo_t* cr = cairo_create(ref);
        cairo_matrix_t cm{c.m.a, c.m.b, c.m.c, c.m.d, c.m.tx, c.m.ty};
        // The matrix must be set before the source: cairo fixes a pattern to the user space in
        // force when it becomes the source.
        cairo_set_matrix(cr, &cm);
        cairo_set_source_surface(cr, src.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, c.alpha);
        cairo_destroy(cr);
        // Only worst decides the result; far just feeds the message, and it can be 0 in a failure
        // when worst is 4 to 6.
        int far = 0, worst = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                int d = colourDistance(pixelAt(ours, x, y), pixelAt(ref, x, y));
                worst = std::max(worst, d);
                if (d > 6) ++far;
            }
        EXPECT_LE(worst, 3) << c.name << ": " << far << " pixels differ by more than 6";
        cairo_surface_destroy(ours);
        cairo_surface_destroy(ref);
    }
}

TEST(PictureResampler, HonoursTheClipRectangle) {
    BitmapData src(10, 10, true, 0xFFFF0000);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 50, 50);
    // Scaled by 3 and moved by 0.5, the picture spans 0.5 to 30.5. Column 15 is therefore empty
    // because of the clip alone, while row 35 lies past the picture itself.
    pixel::blitAffine(dst, Rect(0, 0, 15, 50), src.surface(), Matrix(3, 0, 0, 3, 0.5, 0.5), 1, true);
    EXPECT_EQ(pixelAt(dst, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(dst, 14, 10), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(dst, 15, 10), 0u);
    EXPECT_EQ(pixelAt(dst, 10, 35), 0u);  // beyond the picture
    cairo_surface_destroy(dst);
}

}  // namespace
