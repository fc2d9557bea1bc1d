#pragma once
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "rt/display/BitmapFilter.hpp"
#include "rt/display/ColorTransform.hpp"
#include "rt/display/Matrix.hpp"
#include "rt/display/Rect.hpp"

namespace velmora::rt::pixel {

// 0xAARRGGBB unpremultiplied <-> cairo's premultiplied ARGB32 word.
inline std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (ch((argb >> 16) & 0xff) << 16) | (ch((argb >> 8) & 0xff) << 8) | ch(argb & 0xff);
}

inline std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xff) << 16) | (ch((p >> 8) & 0xff) << 8) | ch(p & 0xff);
}

// A new ARGB32 surface with the same pixels (caller owns it).
cairo_surface_t* copySurface(cairo_surface_t* src);

// In-place pixel operations on ARGB32 image surfaces. `area` limits the work (whole surface
// when absent).
void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct, const std::optional<Rect>& area = std::nullopt);
void applyColorMatrix(cairo_surface_t* s, const ColorMatrixFilter& f);
void applyConvolution(cairo_surface_t* s, const ConvolutionFilter& f);
void applyGlow(cairo_surface_t* s, const GlowFilter& f);
void applyFilter(cairo_surface_t* s, const BitmapFilter& f);

// Composites (OVER) the picture `src` onto `dst` through `m` (picture pixels -> dst pixels)
// with extra opacity, bilinear or nearest sampling, limited to the pixels whose centres lie in
// `clip` (dst pixels). Outside the picture counts as transparent, so turned edges come out soft.
// `visible` (picture pixels, whole numbers) may name the part outside which the picture is
// known to be transparent, so the rest is not sampled.
void blitAffine(cairo_surface_t* dst, const Rect& clip, cairo_surface_t* src, const Matrix& m, double alpha,
                bool bilinear, const std::optional<Rect>& visible = std::nullopt);
// blitAffine onto a surface that holds only part of the target: its pixel (0, 0) is target pixel
// (originX, originY); `clip` and `m` are in target pixels. Every pixel gets exactly the value
// blitAffine gives it on the whole target.
void blitAffineAt(cairo_surface_t* dst, int originX, int originY, const Rect& clip, cairo_surface_t* src,
                  const Matrix& m, double alpha, bool bilinear, const std::optional<Rect>& visible = std::nullopt);

// The premultiplied ARGB32 word cairo paints for a solid colour (0xRRGGBB) at an opacity: each
// channel taken to 16 bits (rounded) and cut back to 8.
std::uint32_t solidColour(std::uint32_t rgb, double alpha);

// Composites (OVER) the premultiplied colour onto the whole pixels of `area` (target pixels),
// with cairo's arithmetic for a solid source.
void fillOver(cairo_surface_t* dst, const Rect& area, std::uint32_t colour);

// Composites (OVER) the premultiplied picture placed with its top-left corner at target pixel
// (ox, oy) onto the whole pixels of `clip`: d = s + d * (255 - sa) / 255, rounded as pixman
// does, or as cairo's own span fills do for opaque colours (cairoRounding).
void layPicture(cairo_surface_t* dst, const Rect& clip, cairo_surface_t* src, int ox, int oy, bool cairoRounding);

// Per row of the picture, the longest run of fully opaque pixels: start and end (exclusive)
// one after the other, equal when the row has none.
void opaqueRuns(cairo_surface_t* s, std::vector<std::int32_t>& runs);

// Target pixels a picture drawn later will overwrite with opaque pixels: the picture's
// opaqueRuns (`rows` of them) placed with its top-left corner at (x, y), within `clip` (whole
// target pixels).
struct OpaqueCover {
    int x = 0, y = 0;
    const std::int32_t* runs = nullptr;
    int rows = 0;
    Rect clip;
};

// Copies the pixels of `src` placed with its top-left corner at target pixel (ox, oy) onto
// `dst` (SOURCE), limited to `clip` (whole target pixels), leaving out the pixels any of
// `covers` names. Pixels outside the picture are left as they are.
void copyPicture(cairo_surface_t* dst, const Rect& clip, cairo_surface_t* src, int ox, int oy,
                 const OpaqueCover* covers = nullptr, std::size_t coverCount = 0);

// The smallest rectangle of whole pixels outside which the picture is transparent (empty when
// all of it is).
Rect visiblePart(cairo_surface_t* s);

// Extra pixels a filter needs around the content on each side (x, y).
void filterMargin(const BitmapFilter& f, int& mx, int& my);

}  // namespace velmora::rt::pixel
