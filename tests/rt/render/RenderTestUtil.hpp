/*
 * Makes input for drawing tests and measures the output. There are two ways to compare:
 * differingPixels counts raw premultiplied words that are not identical, for exact tests, while
 * pixelAt with colourDistance works on unpremultiplied colours and lets a test allow a small
 * rounding error. Both ways read surface memory directly as 32-bit pixels, so cairo's pending
 * drawing is flushed first.
 */
#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>

#include "rt/display/Shape.hpp"
#include "rt/render/PixelOps.hpp"

namespace velmora::rt::testutil {

// Unpremultiplied 0xAARRGGBB at a pixel of an ARGB32 surface.
inline std::uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
    return pixel::unpremultiply(reinterpret_cast<const std::uint32_t*>(d + y * stride)[x]);
}

inline int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

// Largest per-channel difference.
inline int colourDistance(std::uint32_t p, std::uint32_t q) {
    int m = 0;
    // Alpha counts too. 0xFF804020 against 0xFF824021 gives 2, from the red channel.
    for (int sh : {0, 8, 16, 24}) m = std::max(m, std::abs(channel(p, sh) - channel(q, sh)));
    return m;
}

// Pixels that differ between two surfaces of the same size.
inline long differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    // The size comes from a alone, so b must be at least as large.
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    const unsigned char* da = cairo_image_surface_get_data(a);
    const unsigned char* db = cairo_image_surface_get_data(b);
    long n = 0;
    for (int y = 0; y < h; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(da + y * sa);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(db + y * sb);
        for (int x = 0; x < w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

// w x h premultiplied pixels of every opacity (along each row, shifted from row to row), their
// colours at random within it.
inline cairo_surface_t* everyOpacity(int w, int h, unsigned seed) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* d = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 starts at opacity 0 and row 1 at 3; a row needs 256 pixels to hold them all.
            const std::uint32_t a = static_cast<std::uint32_t>((x + 3 * y) % 256);
            // A premultiplied colour may not exceed its alpha, so a is the upper limit; at a = 0
            // the pixel is all zero.
            std::uniform_int_distribution<std::uint32_t> upTo(0, a);
            d[y * stride + x] = a << 24 | upTo(rng) << 16 | upTo(rng) << 8 | upTo(rng);
        }
    cairo_surface_mark_dirty(s);
    return s;
}

inline std::shared_ptr<Shape> filledRect(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

}  // namespace velmora::rt::testutil
