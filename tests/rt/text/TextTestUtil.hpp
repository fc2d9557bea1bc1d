/*
 * Gives the text tests an owned Cairo surface to draw on and a way to read its pixels back;
 * countInked() builds on forEachPixel().
 */
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace velmora::test {

// An ARGB32 image surface cleared to transparent, freed with the pointer.
using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

inline SurfacePtr makeSurface(int w, int h) {
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
}

// Calls fn(x, y, a, r, g, b) for every pixel (premultiplied channels 0..255).
inline void forEachPixel(cairo_surface_t* s, const std::function<void(int, int, int, int, int, int)>& fn) {
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed w * 4, so it is added before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            // A pixel is one native-endian word with alpha on top: 0x80400000 gives a = 128, r =
            // 64.
            fn(x, y, static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
        }
    }
}

inline int countInked(cairo_surface_t* s, int minAlpha = 1) {
    int n = 0;
    forEachPixel(s, [&](int, int, int a, int, int, int) { n += a >= minAlpha ? 1 : 0; });
    return n;
}

}  // namespace velmora::test
