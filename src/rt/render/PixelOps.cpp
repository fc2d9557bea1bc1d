/*
 * Reads and writes the 32-bit premultiplied ARGB words of cairo image surfaces directly, without
 * going through cairo's drawing calls. One group of functions filters a surface in place; another
 * composites or copies one surface onto another. Functions that touch pixels flush the surface
 * first, and those that write mark it dirty afterwards, since cairo needs both around direct
 * access. The compositing functions share a few row routines that run eight or four pixels at a
 * time and finish one by one, and these paths must keep identical arithmetic. opaqueRuns produces
 * the per-row spans that copyPicture takes through its covers to skip hidden pixels.
 */
#include "rt/render/PixelOps.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Turns on functions compiled for AVX2 through a target attribute, so the rest of the file needs
// no AVX2 compiler flag. Calls to them must stay behind cpuHasAvx2, because the program may run on
// a CPU that lacks these instructions.
#define VELMORA_HAVE_AVX2_PATH 1
#endif

namespace velmora::rt::pixel {
namespace {

// A view of a surface's pixels that owns nothing: it is good only while the surface lives, and
// data may be null, which callers test before the first access. at() does no bounds check.
struct Image {
    std::uint32_t* data;
    int w, h, stride;  // stride in pixels
    std::uint32_t& at(int x, int y) { return data[y * stride + x]; }
};

// The flush brings any pending cairo drawing into memory before the pixels are read. Cairo gives
// the stride in bytes, so it is divided by the four bytes of a pixel: 400 bytes are 100 pixels,
// which may be more than the width. Marking the surface dirty after a write is left to the caller.
Image open(cairo_surface_t* s) {
    cairo_surface_flush(s);
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s)), cairo_image_surface_get_width(s),
            cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s) / 4};
}

// Rounds to the nearest whole number and saturates: 254.6 gives 255, 300 gives 255 and -3 gives 0.
inline std::uint32_t clampByte(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<std::uint32_t>(v + 0.5); }

// One box-blur pass of radius r over a float plane, horizontally or vertically.
void boxBlur(std::vector<float>& plane, int w, int h, int r, bool horizontal) {
    // A radius of 0 leaves the plane as it is, which lets applyGlow blur along one axis only.
    if (r <= 0) return;
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    // Each line is copied out first because the result goes back into the same plane, while the
    // sliding sum still has to subtract original values that have already been overwritten.
    std::vector<float> line(static_cast<std::size_t>(n));
    float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l; };
        for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = plane[idx(i)];
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < n) sum += line[static_cast<std::size_t>(i)];
        // The sum always covers i - r to i + r, so a line costs the same for any radius. For 3 3 3
        // and r = 1 it starts at 6, gains the third value after the first output to make 9, then
        // loses the first value after the second output to make 6 again.
        for (int i = 0; i < n; ++i) {
            plane[idx(i)] = sum * inv;
            int add = i + r + 1, drop = i - r;
            if (add < n) sum += line[static_cast<std::size_t>(add)];
            if (drop >= 0) sum -= line[static_cast<std::size_t>(drop)];
        }
    }
}

// Turns a blur width into a box radius: 4 gives 2, a window of five pixels. Widths up to 1 and
// non-finite ones give 0, meaning no blur. applyGlow and filterMargin must both use this function,
// or the margin would not match the real spread.
int blurRadius(double blur) { return std::isfinite(blur) && blur > 1 ? static_cast<int>(std::lround(blur / 2)) : 0; }

}  // namespace

// Returns a new surface that the caller must destroy. Rows are copied one at a time because the
// two strides may differ. If either surface has no pixel data nothing is copied, but the new
// surface is still returned.
cairo_surface_t* copySurface(cairo_surface_t* src) {
    cairo_surface_flush(src);
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(dst);
    const unsigned char* sd = cairo_image_surface_get_data(src);
    unsigned char* dd = cairo_image_surface_get_data(dst);
    if (sd && dd)
        for (int y = 0; y < h; ++y) std::memcpy(dd + y * ds, sd + y * ss, static_cast<std::size_t>(w) * 4);
    cairo_surface_mark_dirty(dst);
    return dst;
}

// Finds the smallest rectangle holding every non-zero pixel, or an empty Rect when there is none.
// If only pixels 3 and 7 of row 2 are set, the result is x 3, y 2, width 5, height 1.
Rect visiblePart(cairo_surface_t* s) {
    Image img = open(s);
    if (!img.data) return {};
    // The bounds start inside out, so the first row with content sets all of them, and x1 still at
    // -1 after the loop means that nothing was found.
    int x0 = img.w, x1 = -1, y0 = img.h, y1 = -1;
    for (int y = 0; y < img.h; ++y) {
        const std::uint32_t* row = &img.at(0, y);
        int first = 0;
        while (first < img.w && row[first] == 0) ++first;
        if (first == img.w) continue;
        // The backward scan needs no lower limit: row[first] is known to be non-zero, so it stops
        // there at the latest.
        int last = img.w - 1;
        while (row[last] == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return {};
    return Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Works in place on the whole surface or on the given area, which is rounded outwards and cut to
// the surface. An area from 1.2 to 3.5 across covers pixels 1, 2 and 3, so partly touched pixels
// are transformed in full.
void applyColorTransform(cairo_surface_t* s, const ColorTransform& ct, const std::optional<Rect>& area) {
    Image img = open(s);
    if (!img.data) return;
    int x0 = 0, y0 = 0, x1 = img.w, y1 = img.h;
    if (area) {
        x0 = std::max(0, static_cast<int>(std::floor(area->x)));
        y0 = std::max(0, static_cast<int>(std::floor(area->y)));
        x1 = std::min(img.w, static_cast<int>(std::ceil(area->right())));
        y1 = std::min(img.h, static_cast<int>(std::ceil(area->bottom())));
    }
    bool alphaOnly = ct.isAlphaOnly();
    // The clamp keeps a scaled channel within 0 to 255. Without it, a multiplier above 1 could
    // carry a channel into its neighbour when the four are packed together again below.
    double am = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    // An alpha offset can make transparent pixels visible: only then do they need work.
    bool touchTransparent = ct.alphaOffset > 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint32_t& p = img.at(x, y);
            if (p == 0 && !touchTransparent) continue;
            // Scaling alone can stay in premultiplied form, which saves the division and its
            // rounding loss. With am = 0.5 the pixel 0x80402010 becomes 0x40201008. The other
            // branch has to recover straight colours first, because ct.apply is handed those, and
            // premultiply again afterwards.
            if (alphaOnly) {
                // Premultiplied: scaling every channel scales the opacity.
                auto sc = [am](std::uint32_t c) { return static_cast<std::uint32_t>(c * am + 0.5); };
                p = (sc(p >> 24) << 24) | (sc((p >> 16) & 0xff) << 16) | (sc((p >> 8) & 0xff) << 8) | sc(p & 0xff);
            } else {
                p = premultiply(ct.apply(unpremultiply(p)));
            }
        }
    }
    cairo_surface_mark_dirty(s);
}

// Multiplies each straight colour by a matrix of four rows and five columns. The rows yield red,
// green, blue and alpha; the columns weigh the old red, green, blue and alpha, and the fifth is a
// constant on the 0 to 255 scale.
void applyColorMatrix(cairo_surface_t* s, const ColorMatrixFilter& f) {
    Image img = open(s);
    if (!img.data) return;
    const auto& m = f.matrix;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            std::uint32_t& p = img.at(x, y);
            // A fully transparent pixel contributes nothing but the constants, so its new alpha
            // comes from m[19] alone. At zero or below it would stay transparent, and the work can
            // be skipped.
            if (p == 0 && m[19] <= 0) continue;
            std::uint32_t u = unpremultiply(p);
            double a = u >> 24, r = (u >> 16) & 0xff, g = (u >> 8) & 0xff, b = u & 0xff;
            // All four results are computed from the old channels before p is written. With m[0] =
            // 0.5, m[4] = 10 and the other red weights 0, a red of 200 becomes 110.
            std::uint32_t nr = clampByte(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
            std::uint32_t ng = clampByte(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
            std::uint32_t nb = clampByte(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
            std::uint32_t na = clampByte(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
            p = premultiply((na << 24) | (nr << 16) | (ng << 8) | nb);
        }
    }
    cairo_surface_mark_dirty(s);
}

void applyConvolution(cairo_surface_t* s, const ConvolutionFilter& f) {
    Image img = open(s);
    if (!img.data || img.w == 0 || img.h == 0) return;
    // The neighbours must be read unfiltered, so the whole picture is copied out before the first
    // write. The copy holds straight colours, tightly packed with a stride of img.w.
    std::vector<std::uint32_t> src(static_cast<std::size_t>(img.w) * img.h);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) src[static_cast<std::size_t>(y) * img.w + x] = unpremultiply(img.at(x, y));
    // A divisor of zero, infinity or NaN is replaced by 1, so the sums below are never divided by
    // it.
    double div = (f.divisor == 0 || !std::isfinite(f.divisor)) ? 1.0 : f.divisor;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int ky = -1; ky <= 1; ++ky) {
                int sy = y + ky;
                // Neighbours outside the picture add nothing and the divisor is not adjusted for
                // them. With nine weights of 1 and a divisor of 9, an even value of 90 stays 90
                // inside but falls to 360 / 9 = 40 in a corner.
                if (sy < 0 || sy >= img.h) continue;
                for (int kx = -1; kx <= 1; ++kx) {
                    int sx = x + kx;
                    // The kernel is stored row by row and applied without flipping: entry 0 weighs
                    // the upper left neighbour, entry 4 the pixel itself.
                    double k = f.matrix[static_cast<std::size_t>((ky + 1) * 3 + (kx + 1))];
                    if (sx < 0 || sx >= img.w || k == 0) continue;
                    std::uint32_t u = src[static_cast<std::size_t>(sy) * img.w + sx];
                    acc[0] += k * ((u >> 16) & 0xff);
                    acc[1] += k * ((u >> 8) & 0xff);
                    acc[2] += k * (u & 0xff);
                    acc[3] += k * (u >> 24);
                }
            }
            std::uint32_t self = src[static_cast<std::size_t>(y) * img.w + x];
            // With preserveAlpha the pixel keeps its own alpha and only the colours are convolved.
            // The bias is added after the division, so it is not scaled by the divisor.
            std::uint32_t a = f.preserveAlpha ? (self >> 24) : clampByte(acc[3] / div + f.bias);
            std::uint32_t r = clampByte(acc[0] / div + f.bias), g = clampByte(acc[1] / div + f.bias),
                          b = clampByte(acc[2] / div + f.bias);
            img.at(x, y) = premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Builds a plane of opacities, blurs it into a halo and mixes the halo's colour with the picture.
// srcA keeps the unblurred opacity, because the mixing step needs the sharp shape as well as the
// blurred one.
void applyGlow(cairo_surface_t* s, const GlowFilter& f) {
    Image img = open(s);
    if (!img.data || img.w == 0 || img.h == 0) return;
    std::size_t n = static_cast<std::size_t>(img.w) * img.h;
    std::vector<float> srcA(n), plane(n);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) srcA[static_cast<std::size_t>(y) * img.w + x] = (img.at(x, y) >> 24) / 255.0f;
    // For an inner glow the plane starts from the empty space instead of the object, so the blur
    // carries the halo across the outline into the shape.
    for (std::size_t i = 0; i < n; ++i) plane[i] = f.inner ? 1.0f - srcA[i] : srcA[i];
    int rx = blurRadius(f.blurX), ry = blurRadius(f.blurY);
    // Each pass widens the halo by the radius, and repeated box blurs come closer to a smooth bell
    // curve. filterMargin repeats this clamp; if one changes the other must too, or the halo is
    // cut off.
    int passes = std::clamp(f.quality, 1, 3);
    for (int p = 0; p < passes; ++p) {
        boxBlur(plane, img.w, img.h, rx, true);
        boxBlur(plane, img.w, img.h, ry, false);
    }
    float strength = static_cast<float>(std::max(0.0, f.strength));
    float galpha = static_cast<float>(std::clamp(f.alpha, 0.0, 1.0));
    float cr = ((f.color >> 16) & 0xff) / 255.0f, cg = ((f.color >> 8) & 0xff) / 255.0f, cb = (f.color & 0xff) / 255.0f;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * img.w + x;
            // Strength is applied before the cap and the glow's alpha after it, so a strong glow
            // saturates at galpha and not at 1. A blurred value of 0.3 with strength 2 and alpha
            // 0.5 gives min(1, 0.6) * 0.5 = 0.3.
            float g = std::min(1.0f, plane[i] * strength) * galpha;
            float sa = srcA[i];
            std::uint32_t p = img.at(x, y);
            float pr = ((p >> 16) & 0xff) / 255.0f, pg = ((p >> 8) & 0xff) / 255.0f, pb = (p & 0xff) / 255.0f;
            float ga, o[4];
            if (!f.inner) {
                // Halo under the object, only where the object is not opaque.
                ga = g * (1 - sa);
                if (f.knockout) {
                    o[0] = cr * ga, o[1] = cg * ga, o[2] = cb * ga, o[3] = ga;
                } else {
                    // The picture's channels are already premultiplied, so they are added
                    // unscaled, and the halo only fills the opacity that is left. With sa = 0.75
                    // and g = 0.4 it adds 0.1, for a total of 0.85.
                    o[0] = pr + cr * ga, o[1] = pg + cg * ga, o[2] = pb + cb * ga, o[3] = sa + ga;
                }
            } else {
                // Halo inside the object's shape, over its colours.
                ga = g * sa;
                if (f.knockout) {
                    o[0] = cr * ga, o[1] = cg * ga, o[2] = cb * ga, o[3] = ga;
                } else {
                    // The halo replaces a share g of the object's colour while the opacity stays
                    // sa, so the outline does not change. Scaling the glow colour by sa as well
                    // keeps the sum premultiplied.
                    o[0] = cr * ga + pr * (1 - g), o[1] = cg * ga + pg * (1 - g), o[2] = cb * ga + pb * (1 - g);
                    o[3] = sa;
                }
            }
            auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            std::uint32_t qa = q(o[3]);
            // Limiting colours to the quantised alpha keeps the pixel validly premultiplied even
            // where float rounding would put a channel just above it. over() depends on that.
            std::uint32_t qr = std::min(q(o[0]), qa), qg = std::min(q(o[1]), qa), qb = std::min(q(o[2]), qa);
            img.at(x, y) = (qa << 24) | (qr << 16) | (qg << 8) | qb;
        }
    }
    cairo_surface_mark_dirty(s);
}

void applyFilter(cairo_surface_t* s, const BitmapFilter& f) {
    // The type is chosen at compile time, and the last branch takes every alternative that is
    // neither of the first two. A new kind of filter therefore needs its own branch here, and one
    // in filterMargin if it reaches beyond its own pixel.
    std::visit(
        [s](const auto& flt) {
            using T = std::decay_t<decltype(flt)>;
            if constexpr (std::is_same_v<T, GlowFilter>)
                applyGlow(s, flt);
            else if constexpr (std::is_same_v<T, ColorMatrixFilter>)
                applyColorMatrix(s, flt);
            else
                applyConvolution(s, flt);
        },
        f);
}

namespace {

// Two channels at a time (bits 0-7 and 16-23): x * f / 256, f in 0..256.
inline std::uint32_t scale256(std::uint32_t x, std::uint32_t f) {
    // Each channel sits in a 16-bit slot, and 255 * 256 = 65280 still fits, so nothing carries
    // into the neighbouring channel. The result is cut, not rounded: 200 at f = 128 gives 100, and
    // f = 256 returns x unchanged.
    std::uint32_t rb = (((x & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((((x >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// The rounding term of x * f / 255: pixman's (0x80), or cairo's own for its span fills (0x7f).
constexpr std::uint32_t kPixmanBias = 0x80;
// The two biases part only near halves: a channel of 1 times 128 gives 1 with 0x80 but 0 with
// 0x7F. Pixels meant to match another renderer bit for bit need the right one.
constexpr std::uint32_t kCairoBias = 0x7F;

// x * f / 255 with rounding, f in 0..255.
inline std::uint32_t scale255(std::uint32_t x, std::uint32_t f, std::uint32_t bias = kPixmanBias) {
    // Divides by 255 without a division, by adding the high byte back before the shift. For 200 *
    // 128 = 25600, the bias makes 25728, adding 100 makes 25828, and the shift leaves 100. The
    // largest intermediate is 255 * 255 + 128 + 254 = 65407, so both channels stay within their
    // 16-bit slots.
    const std::uint32_t b2 = bias | bias << 16;
    std::uint32_t rb = (x & 0x00FF00FFu) * f + b2;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) * f + b2;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// Premultiplied source over destination. The plain addition of whole words relies on no source
// channel exceeding its alpha: then the channel plus the scaled destination stays within 255 and
// nothing carries over. For example, 0x80800000 over 0xFFFFFFFF scales the white to 127 and gives
// 0xFFFF7F7F. The two shortcuts give the same result as the full sum.
inline void over(std::uint32_t& d, std::uint32_t s, std::uint32_t bias = kPixmanBias) {
    std::uint32_t sa = s >> 24;
    if (sa == 255)
        d = s;
    else if (s != 0)
        d = s + scale255(d, 255 - sa, bias);
}

// floor and round for values known to be far inside the 64-bit range (no libm calls).
inline double floorFast(double v) {
    // The conversion cuts towards zero, which is one too high for negative fractions: -1.5 becomes
    // -1, is found to be greater than v, and is lowered to -2.
    const double t = static_cast<double>(static_cast<std::int64_t>(v));
    return t > v ? t - 1 : t;
}
inline std::int64_t roundFast(double v) {
    constexpr double kFar = 4e18;  // positions this far out sample nothing; keeps the conversion defined
    return static_cast<std::int64_t>(floorFast(std::clamp(v, -kFar, kFar) + 0.5));
}

// Which pixels x of the target row at height cy sample inside (lo, hi) along one picture axis:
// lo < f0 + k * (x + 0.5) < hi with f0 = c * cy + t, widened by a pixel. The bounds of that
// interval are linear in cy, so each row costs a few multiplications.
class RowSpan {
public:
    // Solving the inequality for x gives bounds of the form a + b * cy, and the constructor
    // computes these constants once per blit. Dividing by a negative k reverses the order, hence
    // the swap. With k = 0.5, c = t = 0 and the interval 0 to 10, the bounds are -0.5 and 19.5 for
    // all rows.
    RowSpan(double k, double c, double t, double lo, double hi) : m_flat(k == 0), m_c(c), m_t(t), m_lo(lo), m_hi(hi) {
        if (m_flat) return;
        m_b = -c / k;
        m_a1 = (lo - t) / k - 0.5;
        m_a2 = (hi - t) / k - 0.5;
        if (m_a1 > m_a2) std::swap(m_a1, m_a2);
    }
    // Narrows [xa, xb] to the row's span (empty: xa > xb).
    void clip(double cy, double& xa, double& xb) const {
        // When k is 0 the coordinate does not change along the row, so the row lies either wholly
        // inside or wholly outside. The pair 1, 0 is the empty span.
        if (m_flat) {
            const double f0 = m_c * cy + m_t;
            if (!(f0 > m_lo && f0 < m_hi)) xa = 1, xb = 0;
            return;
        }
        constexpr double kFar = 1e9;  // beyond any target: keeps the integer conversion defined
        const double t1 = std::clamp(m_a1 + m_b * cy, -kFar, kFar), t2 = std::clamp(m_a2 + m_b * cy, -kFar, kFar);
        // Rounds outwards and adds one pixel on each side; the bounds -0.5 and 19.5 become -2 and
        // 21. The extra pixels take up small differences between these doubles and the 16.16
        // sample positions, and texel answers 0 for those that fall off the picture. The span only
        // ever shrinks, so several clips can be applied in turn.
        xa = std::max(xa, floorFast(t1) - 1);
        xb = std::min(xb, -floorFast(-t2) + 1);
    }

private:
    bool m_flat;
    double m_c, m_t, m_lo, m_hi;
    double m_a1 = 0, m_a2 = 0, m_b = 0;
};

inline std::uint32_t texel(const std::uint32_t* __restrict sp, int sw, int sh, int ss, int x, int y) {
    // As unsigned numbers, negative coordinates become huge, so one comparison per axis catches
    // both sides. Everything outside is transparent, which is what makes bilinear edges fade out
    // smoothly.
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(sw) || static_cast<unsigned>(y) >= static_cast<unsigned>(sh))
        return 0;
    return sp[y * ss + x];
}

// Bilinear sampling uses 7-bit fractions (as pixman does): a vertical blend of the two texel
// pairs to at most 255 * 128, then a horizontal one to at most 255 * 128 * 128, shifted back by
// 14 bits. The same weights for every channel keep premultiplied colours within their alpha.
constexpr int kFracBits = 7;
constexpr std::uint32_t kOne = 1u << kFracBits;

// The bilinear sample at (U, V) (16.16, texel centres at whole numbers), premultiplied.
inline std::uint32_t bilinearSample(const std::uint32_t* __restrict sp, int sw, int sh, int ss, std::int64_t U,
                                    std::int64_t V) {
    // The shift rounds down for negative positions too, and the masked fraction matches it. U =
    // -0x4000, which is -0.25, gives sx = -1 and fx = 96 of 128: three quarters of the weight
    // falls on texel 0 and the rest on the transparent texel before it.
    const int sx = static_cast<int>(U >> 16), sy = static_cast<int>(V >> 16);
    const std::uint32_t fx = static_cast<std::uint32_t>(U >> (16 - kFracBits)) & (kOne - 1);
    const std::uint32_t fy = static_cast<std::uint32_t>(V >> (16 - kFracBits)) & (kOne - 1);
    const std::uint32_t t00 = texel(sp, sw, sh, ss, sx, sy), t10 = texel(sp, sw, sh, ss, sx + 1, sy);
    const std::uint32_t t01 = texel(sp, sw, sh, ss, sx, sy + 1), t11 = texel(sp, sw, sh, ss, sx + 1, sy + 1);
    if ((t00 | t10 | t01 | t11) == 0) return 0;
    std::uint32_t out = 0;
    for (int sh8 = 0; sh8 < 32; sh8 += 8) {
        // l and r are the left and right columns after the vertical blend. With fy = 0, fx = 64, a
        // left channel of 200 and a right one of 100, l is 25600 and r 12800, and (25600 * 64 +
        // 12800 * 64) >> 14 gives 150.
        const std::uint32_t l = ((t00 >> sh8) & 0xFF) * (kOne - fy) + ((t01 >> sh8) & 0xFF) * fy;
        const std::uint32_t r = ((t10 >> sh8) & 0xFF) * (kOne - fy) + ((t11 >> sh8) & 0xFF) * fy;
        out |= ((l * (kOne - fx) + r * fx) >> (2 * kFracBits)) << sh8;
    }
    return out;
}

inline void blitPixelBilinear(std::uint32_t* d, const std::uint32_t* __restrict sp, int sw, int sh, int ss,
                              std::int64_t U, std::int64_t V, std::uint32_t a256) {
    // The fade is applied to the sample before compositing, so its alpha shrinks together with its
    // colours and more of the destination shows through. The vector paths use the same order.
    std::uint32_t px = bilinearSample(sp, sw, sh, ss, U, V);
    if (px == 0) return;
    if (a256 < 256) px = scale256(px, a256);
    over(*d, px);
}

#if defined(__SSE2__)
// The bilinear sample of one texel square (top: t00 t10, bottom: t01 t11) as four 32-bit
// channels; fy and fx hold the low 16 bits of V and U in every lane. The same arithmetic as
// bilinearSample.
inline __m128i sampleSse2(__m128i top, __m128i bot, __m128i fy, __m128i fx) {
    const __m128i zero = _mm_setzero_si128();
    // Shifting the unsigned 16-bit fraction right by nine leaves the same seven bits that
    // bilinearSample masks out.
    const __m128i wb = _mm_srli_epi16(fy, 16 - kFracBits);
    const __m128i wt = _mm_sub_epi16(_mm_set1_epi16(kOne), wb);
    // Each lane reaches at most 255 * 128 = 32640, just below the signed 16-bit limit. That
    // matters because the multiply-add further down treats its lanes as signed; an eighth fraction
    // bit would overflow it.
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), wt),
                                    _mm_mullo_epi16(_mm_unpacklo_epi8(bot, zero), wb));
    // [left b, right b, left g, right g, ...] against [128 - f, f, ...].
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 8));
    const __m128i leftMask = _mm_set_epi16(0, -1, 0, -1, 0, -1, 0, -1);
    const __m128i leftAdd = _mm_set_epi16(0, kOne + 1, 0, kOne + 1, 0, kOne + 1, 0, kOne + 1);
    // Computes 128 - f in the left lanes and leaves f in the right ones. Inverting the bits gives
    // -f - 1, and adding 129 makes 128 - f: for f = 32 that is -33 + 129 = 96.
    const __m128i wx = _mm_add_epi16(_mm_xor_si128(_mm_srli_epi16(fx, 16 - kFracBits), leftMask), leftAdd);
    return _mm_srli_epi32(_mm_madd_epi16(pairs, wx), 2 * kFracBits);
}

// Source over destination for two pixels on 16-bit lanes: s + d * (255 - sa) / 255, rounded
// exactly as scale255.
inline __m128i overSse2(__m128i s, __m128i d, short bias = kPixmanBias) {
    // Spreads each pixel's alpha, its fourth lane, over all four of its lanes. s and d must
    // already be widened to 16 bits per channel.
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), sa)), _mm_set1_epi16(bias));
    return _mm_add_epi16(s, _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8));
}
#endif

#if defined(VELMORA_HAVE_AVX2_PATH)
// Eight pixels at a time on CPUs with AVX2 (checked once at run time); the same arithmetic as
// sampleSse2 and overSse2, two pixels per 128-bit lane.
bool cpuHasAvx2() {
    // The static is initialised on the first call, under the language's guard against concurrent
    // initialisation; later calls only read it.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Helpers marked this way can only be inlined into functions built for the same target, so calling
// one from ordinary code fails to compile. The macro is undefined again at the end of the AVX2
// section.
#define VELMORA_AVX2 __attribute__((target("avx2"), always_inline)) inline

// [a * step x8 | b * step x8] in 16-bit lanes (the low bits of the 16.16 steps).
VELMORA_AVX2 __m256i laneSteps(std::int32_t step, int a, int b) {
    // Only the fraction is wanted, so wrapping at 16 bits is intended. A step of 1.5 (0x18000)
    // taken once leaves 0x8000, one half; the whole texels are accounted for in the source
    // pointers.
    const auto lo = [](std::int32_t v) { return static_cast<short>(static_cast<std::uint16_t>(v & 0xFFFF)); };
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_set1_epi16(lo(step * a))), _mm_set1_epi16(lo(step * b)), 1);
}

// Unlike sampleSse2, this expects texels already widened to 16 bits per channel, since the caller
// unpacks the low and high halves itself. It handles one pixel in each 128-bit lane.
VELMORA_AVX2 __m256i sampleAvx2(__m256i top, __m256i bot, __m256i fy, __m256i fx) {
    const __m256i wb = _mm256_srli_epi16(fy, 16 - kFracBits);
    const __m256i wt = _mm256_sub_epi16(_mm256_set1_epi16(kOne), wb);
    const __m256i v = _mm256_add_epi16(_mm256_mullo_epi16(top, wt), _mm256_mullo_epi16(bot, wb));
    const __m256i pairs = _mm256_unpacklo_epi16(v, _mm256_srli_si256(v, 8));
    const __m256i leftMask = _mm256_set_epi16(0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1);
    const __m256i leftAdd = _mm256_set_epi16(0, kOne + 1, 0, kOne + 1, 0, kOne + 1, 0, kOne + 1, 0, kOne + 1, 0,
                                             kOne + 1, 0, kOne + 1, 0, kOne + 1);
    const __m256i wx = _mm256_add_epi16(_mm256_xor_si256(_mm256_srli_epi16(fx, 16 - kFracBits), leftMask), leftAdd);
    return _mm256_srli_epi32(_mm256_madd_epi16(pairs, wx), 2 * kFracBits);
}

VELMORA_AVX2 __m256i overAvx2(__m256i s, __m256i d, short bias = kPixmanBias) {
    const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), sa)),
                                       _mm256_set1_epi16(bias));
    return _mm256_add_epi16(s, _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8));
}

VELMORA_AVX2 __m256i texelPairs(const std::uint32_t* p0, const std::uint32_t* p1, const std::uint32_t* p2,
                                const std::uint32_t* p3) {
    // Each pointer supplies eight bytes: a texel and its right neighbour. Callers must therefore
    // make sure that column x + 1 exists. p0 and p1 fill the low lane, p2 and p3 the high one.
    const __m128i a = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)));
    const __m128i b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p2)),
                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p3)));
    return _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
}

// Composites groups of eight samples from x while x + 7 <= xe; groups reaching past the
// picture's edge go one pixel at a time. Returns the next x; u and v move along.
__attribute__((target("avx2"))) int blitGroupsAvx2(std::uint32_t* __restrict d, int x, int xe, std::int32_t& u,
                                                   std::int32_t& v, std::int32_t du, std::int32_t dv,
                                                   const std::uint32_t* __restrict sp, int sw, int sh, int ss,
                                                   std::uint32_t a256) {
    // The limits are one less than the picture's size because each sample also reads the texel to
    // the right and the row below.
    const unsigned mx = static_cast<unsigned>(sw - 1), my = static_cast<unsigned>(sh - 1);
    const __m256i y02 = laneSteps(dv, 0, 2), y13 = laneSteps(dv, 1, 3), y46 = laneSteps(dv, 4, 6),
                  y57 = laneSteps(dv, 5, 7);
    const __m256i x02 = laneSteps(du, 0, 2), x13 = laneSteps(du, 1, 3), x46 = laneSteps(du, 4, 6),
                  x57 = laneSteps(du, 5, 7);
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i fade = _mm256_set1_epi16(static_cast<short>(a256));
    constexpr int kOrder = (3 << 6) | (1 << 4) | (2 << 2) | 0;  // qwords 0 2 1 3
    for (; x + 7 <= xe; x += 8, u += 8 * du, v += 8 * dv) {
        // Positions change linearly, so if the first and last of the eight are inside, the six
        // between them are too. One unsigned comparison per value rejects negatives as well as
        // values too large.
        const int xa = u >> 16, ya = v >> 16, xb = (u + 7 * du) >> 16, yb = (v + 7 * dv) >> 16;
        if (!(static_cast<unsigned>(xa) < mx && static_cast<unsigned>(xb) < mx && static_cast<unsigned>(ya) < my &&
              static_cast<unsigned>(yb) < my)) {
            for (int k = 0; k < 8; ++k)
                blitPixelBilinear(d + x + k, sp, sw, sh, ss, std::int64_t(u) + std::int64_t(du) * k,
                                  std::int64_t(v) + std::int64_t(dv) * k, a256);
            // The loop header advances x, u and v on every continue, so skipped and slowly drawn
            // groups stay in step with the fast ones.
            continue;
        }
        const std::uint32_t* p[8];
        for (int k = 0; k < 8; ++k)
            p[k] = sp + static_cast<std::ptrdiff_t>((v + k * dv) >> 16) * ss + ((u + k * du) >> 16);
        const __m256i t0123 = texelPairs(p[0], p[1], p[2], p[3]), t4567 = texelPairs(p[4], p[5], p[6], p[7]);
        const __m256i b0123 = texelPairs(p[0] + ss, p[1] + ss, p[2] + ss, p[3] + ss);
        const __m256i b4567 = texelPairs(p[4] + ss, p[5] + ss, p[6] + ss, p[7] + ss);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(t0123, t4567), _mm256_or_si256(b0123, b4567));
        if (_mm256_testz_si256(any, any)) continue;  // transparent area
        // Adding the 16-bit steps to these lanes wraps around, which yields exactly the low 16
        // bits of v + k * dv and u + k * du for each pixel.
        const __m256i fy = _mm256_set1_epi16(static_cast<short>(v & 0xFFFF));
        const __m256i fx = _mm256_set1_epi16(static_cast<short>(u & 0xFFFF));
        // Lane 0 holds pixels 0 / 1 (4 / 5), lane 1 pixels 2 / 3 (6 / 7).
        const __m256i c02 = sampleAvx2(_mm256_unpacklo_epi8(t0123, zero), _mm256_unpacklo_epi8(b0123, zero),
                                       _mm256_add_epi16(fy, y02), _mm256_add_epi16(fx, x02));
        const __m256i c13 = sampleAvx2(_mm256_unpackhi_epi8(t0123, zero), _mm256_unpackhi_epi8(b0123, zero),
                                       _mm256_add_epi16(fy, y13), _mm256_add_epi16(fx, x13));
        const __m256i c46 = sampleAvx2(_mm256_unpacklo_epi8(t4567, zero), _mm256_unpacklo_epi8(b4567, zero),
                                       _mm256_add_epi16(fy, y46), _mm256_add_epi16(fx, x46));
        const __m256i c57 = sampleAvx2(_mm256_unpackhi_epi8(t4567, zero), _mm256_unpackhi_epi8(b4567, zero),
                                       _mm256_add_epi16(fy, y57), _mm256_add_epi16(fx, x57));
        // Packing works within each 128-bit lane, so pixels 0 2 and 1 3 interleave into 0 1 and 2
        // 3, in order. The same happens for 4 to 7.
        __m256i s0123 = _mm256_packs_epi32(c02, c13), s4567 = _mm256_packs_epi32(c46, c57);
        if (a256 < 256) {
            s0123 = _mm256_srli_epi16(_mm256_mullo_epi16(s0123, fade), 8);
            s4567 = _mm256_srli_epi16(_mm256_mullo_epi16(s4567, fade), 8);
        }
        __m256i* out = reinterpret_cast<__m256i*>(d + x);
        // Packing to bytes again works per lane and leaves the pairs as 01 45 23 67, so the middle
        // two are swapped to restore memory order. The swap is its own inverse, which is why the
        // same constant arranges dst for unpacking and the result for storing.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(s0123, s4567), kOrder);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(packed, opaque), opaque)) == -1) {
            _mm256_storeu_si256(out, packed);  // opaque: nothing shows through
            continue;
        }
        const __m256i dst = _mm256_permute4x64_epi64(_mm256_loadu_si256(out), kOrder);
        const __m256i o = _mm256_packus_epi16(overAvx2(s0123, _mm256_unpacklo_epi8(dst, zero)),
                                              overAvx2(s4567, _mm256_unpackhi_epi8(dst, zero)));
        _mm256_storeu_si256(out, _mm256_permute4x64_epi64(o, kOrder));
    }
    return x;
}

// overRow eight pixels at a time; returns how many it did.
template <short Bias>
__attribute__((target("avx2"))) int overRowAvx2(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n,
                                                std::uint32_t a256) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i fade = _mm256_set1_epi16(static_cast<short>(a256));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (_mm256_testz_si256(sv, sv)) continue;  // transparent
        __m256i* out = reinterpret_cast<__m256i*>(d + i);
        // The shortcut needs an unfaded row: an opaque source pixel with a fade is no longer
        // opaque and has to be blended.
        if (a256 >= 256 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, opaque), opaque)) == -1) {
            _mm256_storeu_si256(out, sv);  // opaque: nothing shows through
            continue;
        }
        // No reordering is needed here: source and destination are unpacked in the same per-lane
        // pattern, and the pack at the end undoes it.
        __m256i lo = _mm256_unpacklo_epi8(sv, zero), hi = _mm256_unpackhi_epi8(sv, zero);
        if (a256 < 256) {
            lo = _mm256_srli_epi16(_mm256_mullo_epi16(lo, fade), 8);
            hi = _mm256_srli_epi16(_mm256_mullo_epi16(hi, fade), 8);
        }
        const __m256i dv = _mm256_loadu_si256(out);
        _mm256_storeu_si256(out, _mm256_packus_epi16(overAvx2(lo, _mm256_unpacklo_epi8(dv, zero), Bias),
                                                     overAvx2(hi, _mm256_unpackhi_epi8(dv, zero), Bias)));
    }
    return i;
}
#undef VELMORA_AVX2
#endif

// Composites n premultiplied pixels of s over d, faded by a256 / 256, rounding with Bias; four
// at a time with the same arithmetic as one at a time.
template <std::uint32_t Bias = kPixmanBias>
__attribute__((always_inline)) inline void overRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n,
                                                   std::uint32_t a256) {
    // i runs on through the three stages, so each takes up where the one before stopped. With AVX2
    // a row of 15 pixels is done as 8, then 4, then 3 singly. d and s must not overlap, as both
    // are declared __restrict.
    int i = 0;
#if defined(VELMORA_HAVE_AVX2_PATH)
    if (n >= 8 && cpuHasAvx2()) i = overRowAvx2<static_cast<short>(Bias)>(d, s, n, a256);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i fade = _mm_set1_epi16(static_cast<short>(a256));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;  // transparent
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        if (a256 >= 256 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sv, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(out, sv);  // opaque: nothing shows through
            continue;
        }
        __m128i lo = _mm_unpacklo_epi8(sv, zero), hi = _mm_unpackhi_epi8(sv, zero);
        if (a256 < 256) {
            lo = _mm_srli_epi16(_mm_mullo_epi16(lo, fade), 8);
            hi = _mm_srli_epi16(_mm_mullo_epi16(hi, fade), 8);
        }
        const __m128i dv = _mm_loadu_si128(out);
        _mm_storeu_si128(out, _mm_packus_epi16(overSse2(lo, _mm_unpacklo_epi8(dv, zero), static_cast<short>(Bias)),
                                               overSse2(hi, _mm_unpackhi_epi8(dv, zero), static_cast<short>(Bias))));
    }
#endif
    for (; i < n; ++i) over(d[i], a256 < 256 ? scale256(s[i], a256) : s[i], Bias);
}

// One destination row of bilinear samples composited over d[xs..xe]. Four pixels at a time
// while all their texels lie inside the picture (the sample positions move linearly, so the
// first and last of the four bound the rest); one at a time at the edges. Both give the same
// pixels.
void blitRowBilinear(std::uint32_t* __restrict d, int xs, int xe, std::int64_t U, std::int64_t V, std::int64_t dU,
                     std::int64_t dV, const std::uint32_t* __restrict sp, int sw, int sh, int ss, std::uint32_t a256) {
    int x = xs;
#if defined(__SSE2__)
    // 32-bit positions, when the whole row fits.
    constexpr std::int64_t kLimit = std::int64_t(1) << 30;
    // xe is inclusive, so n is one less than the number of pixels: n >= 3 means at least one group
    // of four, and n >= 7 one of eight.
    const std::int64_t n = xe - xs;
    // In 16.16 the limit is 16384 texels. Checking both ends bounds the positions between them,
    // and the smaller limit on the steps leaves room for u and v to move past the last pixel
    // without overflowing 32 bits. The picture must also measure at least 2 by 2, or no full texel
    // square exists for the fast path.
    const bool fits = sw >= 2 && sh >= 2 && std::llabs(U) < kLimit && std::llabs(V) < kLimit &&
                      std::llabs(U + dU * n) < kLimit && std::llabs(V + dV * n) < kLimit && std::llabs(dU) < kLimit / 4 &&
                      std::llabs(dV) < kLimit / 4;
    if (fits && n >= 3) {
        const auto lanes = [](std::int64_t v) { return _mm_set1_epi16(static_cast<short>(v & 0xFFFF)); };
        const __m128i dy1 = lanes(dV), dy2 = lanes(2 * dV), dy3 = lanes(3 * dV);
        const __m128i dx1 = lanes(dU), dx2 = lanes(2 * dU), dx3 = lanes(3 * dU);
        const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i fade = _mm_set1_epi16(static_cast<short>(a256));
        const unsigned mx = static_cast<unsigned>(sw - 1), my = static_cast<unsigned>(sh - 1);
        const std::int32_t du = static_cast<std::int32_t>(dU), dv = static_cast<std::int32_t>(dV);
        std::int32_t u = static_cast<std::int32_t>(U), v = static_cast<std::int32_t>(V);
#if defined(VELMORA_HAVE_AVX2_PATH)
        // u and v are passed by reference and come back matching the returned x, so the groups of
        // four below continue from there.
        if (n >= 7 && cpuHasAvx2()) x = blitGroupsAvx2(d, x, xe, u, v, du, dv, sp, sw, sh, ss, a256);
#endif
        for (; x + 3 <= xe; x += 4, u += 4 * du, v += 4 * dv) {
            const int x0 = u >> 16, y0 = v >> 16, x3 = (u + 3 * du) >> 16, y3 = (v + 3 * dv) >> 16;
            if (!(static_cast<unsigned>(x0) < mx && static_cast<unsigned>(x3) < mx && static_cast<unsigned>(y0) < my &&
                  static_cast<unsigned>(y3) < my)) {
                for (int k = 0; k < 4; ++k)
                    blitPixelBilinear(d + x + k, sp, sw, sh, ss, std::int64_t(u) + std::int64_t(du) * k,
                                      std::int64_t(v) + std::int64_t(dv) * k, a256);
                continue;
            }
            // The row and column of each sample are worked out separately, since under rotation or
            // scaling neighbouring pixels may read from different rows or skip texels.
            const std::uint32_t* p0 = sp + static_cast<std::ptrdiff_t>(y0) * ss + x0;
            const std::uint32_t* p1 = sp + static_cast<std::ptrdiff_t>((v + dv) >> 16) * ss + ((u + du) >> 16);
            const std::uint32_t* p2 = sp + static_cast<std::ptrdiff_t>((v + 2 * dv) >> 16) * ss + ((u + 2 * du) >> 16);
            const std::uint32_t* p3 = sp + static_cast<std::ptrdiff_t>(y3) * ss + x3;
            const auto load = [](const std::uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
            const __m128i t0 = load(p0), b0 = load(p0 + ss), t1 = load(p1), b1 = load(p1 + ss);
            const __m128i t2 = load(p2), b2 = load(p2 + ss), t3 = load(p3), b3 = load(p3 + ss);
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_or_si128(t0, b0), _mm_or_si128(t1, b1)),
                                             _mm_or_si128(_mm_or_si128(t2, b2), _mm_or_si128(t3, b3)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;  // transparent area
            // The vectors carry only fractions; the whole parts are already in the pointers.
            const __m128i fy = lanes(v), fx = lanes(u);
            __m128i s01 = _mm_packs_epi32(sampleSse2(t0, b0, fy, fx),
                                          sampleSse2(t1, b1, _mm_add_epi16(fy, dy1), _mm_add_epi16(fx, dx1)));
            __m128i s23 = _mm_packs_epi32(sampleSse2(t2, b2, _mm_add_epi16(fy, dy2), _mm_add_epi16(fx, dx2)),
                                          sampleSse2(t3, b3, _mm_add_epi16(fy, dy3), _mm_add_epi16(fx, dx3)));
            if (a256 < 256) {
                s01 = _mm_srli_epi16(_mm_mullo_epi16(s01, fade), 8);
                s23 = _mm_srli_epi16(_mm_mullo_epi16(s23, fade), 8);
            }
            __m128i* out = reinterpret_cast<__m128i*>(d + x);
            const __m128i packed = _mm_packus_epi16(s01, s23);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(packed, opaque), opaque)) == 0xFFFF) {
                _mm_storeu_si128(out, packed);  // opaque: nothing shows through
                continue;
            }
            const __m128i dst = _mm_loadu_si128(out);
            _mm_storeu_si128(out, _mm_packus_epi16(overSse2(s01, _mm_unpacklo_epi8(dst, zero)),
                                                   overSse2(s23, _mm_unpackhi_epi8(dst, zero))));
        }
        // Hands the position reached back to the 64-bit variables. Without it the single-pixel
        // loop would sample from the start of the row again.
        U = u, V = v;
    }
#endif
    for (; x <= xe; ++x, U += dU, V += dV) blitPixelBilinear(d + x, sp, sw, sh, ss, U, V, a256);
}

void blitRowNearest(std::uint32_t* __restrict d, int xs, int xe, std::int64_t U, std::int64_t V, std::int64_t dU,
                    std::int64_t dV, const std::uint32_t* __restrict sp, int sw, int sh, int ss, std::uint32_t a256) {
    // The shift rounds down, which picks the texel containing the sample point. Transparent texels
    // need no test here because over() leaves the destination alone for a zero source.
    for (int x = xs; x <= xe; ++x, U += dU, V += dV) {
        std::uint32_t px = texel(sp, sw, sh, ss, static_cast<int>(U >> 16), static_cast<int>(V >> 16));
        if (a256 < 256) px = scale256(px, a256);
        over(d[x], px);
    }
}

}  // namespace

void blitAffine(cairo_surface_t* dst, const Rect& clip, cairo_surface_t* src, const Matrix& m, double alpha,
                bool bilinear, const std::optional<Rect>& visible) {
    blitAffineAt(dst, 0, 0, clip, src, m, alpha, bilinear, visible);
}

// m maps picture to target coordinates. The function walks the target pixels and uses the inverse
// to find what each samples, so the result has no gaps when enlarged. dst stands for the part of
// the target starting at (originX, originY); clip and m use target coordinates. src and dst must
// not share pixels, because the row functions take __restrict pointers.
void blitAffineAt(cairo_surface_t* dst, int originX, int originY, const Rect& clip, cairo_surface_t* src,
                  const Matrix& m, double alpha, bool bilinear, const std::optional<Rect>& visible) {
    if (alpha <= 0) return;
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    const auto* sp = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(src));
    auto* dp = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(dst));
    if (!sp || !dp) return;
    const int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    const int ss = cairo_image_surface_get_stride(src) / 4;
    // Target coordinates run from the origin: the surface holds pixels ox .. dw - 1 across.
    const int ox0 = originX, oy0 = originY;
    const int dw = ox0 + cairo_image_surface_get_width(dst), dh = oy0 + cairo_image_surface_get_height(dst);
    const int ds = cairo_image_surface_get_stride(dst) / 4;
    // The surface's row holding target row y, indexed by target x - ox0.
    const auto rowAt = [&](int y) { return dp + static_cast<std::ptrdiff_t>(y - oy0) * ds; };
    if (sw <= 0 || sh <= 0) return;
    Matrix inv = m;
    // A matrix that flattens the picture to a line or point has no inverse, and nothing is drawn.
    if (!inv.invert()) return;
    const std::uint32_t a256 = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));

    // Pixels whose centres lie in the clip and near the picture.
    // The part of the picture that can show (whole pixels inside it).
    Rect part(0, 0, sw, sh);
    if (visible) {
        // visible only narrows the range of target pixels visited. Samples still read from the
        // whole picture, since texel is given its full size.
        part = visible->intersection(part);
        if (part.isEmpty()) return;
    }
    // The extra texel around the part allows for bilinear samples, which reach half a texel past
    // its edge. reach is only used to reject the blit and to limit the rows; the columns are
    // narrowed per row below.
    Rect reach = m.transformRect(part.inflated(1, 1)).intersection(clip).intersection(Rect(ox0, oy0, dw - ox0, dh - oy0));
    if (reach.isEmpty()) return;
    // A pixel belongs to the clip if its centre is at or after the left edge and before the right
    // one. A clip from 2.5 to 4.5 covers pixels 2 and 3, and a clip starting at 4.5 begins with
    // pixel 4, so adjoining clips neither overlap nor leave a gap.
    const int cx0 = std::max(ox0, static_cast<int>(std::ceil(clip.x - 0.5)));
    const int cx1 = std::min(dw - 1, static_cast<int>(std::ceil(clip.right() - 0.5)) - 1);
    const int y0 = std::max({oy0, static_cast<int>(std::ceil(clip.y - 0.5)), static_cast<int>(std::floor(reach.y))});
    const int y1 = std::min({dh - 1, static_cast<int>(std::ceil(clip.bottom() - 0.5)) - 1,
                             static_cast<int>(std::ceil(reach.bottom()))});
    if (cx0 > cx1 || y0 > y1) return;

    // With a shift by whole pixels and no scaling, each target pixel falls exactly on one texel in
    // either sampling mode. The rows can then be composited directly, without any sampling.
    const bool exact = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    if (exact) {
        const int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
        const int px0 = static_cast<int>(part.x), py0 = static_cast<int>(part.y);
        const int px1 = static_cast<int>(part.right()) - 1, py1 = static_cast<int>(part.bottom()) - 1;
        const int xa = std::max(cx0, ox + px0), xb = std::min(cx1, ox + px1);
        const int ya = std::max(y0, oy + py0), yb = std::min(y1, oy + py1);
        if (xa <= xb)
            for (int y = ya; y <= yb; ++y) overRow(rowAt(y) + (xa - ox0), sp + (y - oy) * ss + (xa - ox), xb - xa + 1, a256);
        if (ya <= yb && xa <= xb) cairo_surface_mark_dirty_rectangle(dst, xa - ox0, ya - oy0, xb - xa + 1, yb - ya + 1);
        return;
    }

    // Sample positions in 16.16 fixed point; bilinear samples at the texel centres.
    const double shift = bilinear ? 0.5 : 0.0;
    // A bilinear sample still picks up some colour up to half a texel outside the part, so the
    // interval grows by that much on both sides.
    const double lo = bilinear ? -0.5 : 0.0;
    const std::int64_t dU = std::llround(inv.a * 65536.0), dV = std::llround(inv.b * 65536.0);
    // One span for each picture axis. A target pixel has to satisfy both, so clipping the row with
    // one after the other leaves their intersection.
    const RowSpan alongU(inv.a, inv.c, inv.tx, part.x + lo, part.right() - lo);
    const RowSpan alongV(inv.b, inv.d, inv.ty, part.y + lo, part.bottom() - lo);
    int minX = dw, maxX = -1;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        double xa = cx0, xb = cx1;
        alongU.clip(cy, xa, xb);
        alongV.clip(cy, xa, xb);
        const int xs = std::max(cx0, static_cast<int>(xa)), xe = std::min(cx1, static_cast<int>(xb));
        if (xs > xe) continue;
        minX = std::min(minX, xs);
        maxX = std::max(maxX, xe);
        // Stepped from the row's first target pixel, so that a pixel samples the same spot
        // however the clip cuts the row (a partial redraw matches a full one to the bit).
        const double u0 = inv.c * cy + inv.tx, v0 = inv.d * cy + inv.ty;  // at x + 0.5 == 0
        // Only the position of target pixel 0 is rounded, and the rest follows by whole steps.
        // With inv.a = 1/3, dU is 21845, so pixel 300 lies 6553500 from the start and not 6553600.
        // The drift is tiny, and it is the same wherever the row begins.
        const std::int64_t U = roundFast((u0 + inv.a * 0.5 - shift) * 65536.0) + dU * xs;
        const std::int64_t V = roundFast((v0 + inv.b * 0.5 - shift) * 65536.0) + dV * xs;
        // The row functions index the row by surface x; U and V are those of target pixel xs.
        if (bilinear)
            blitRowBilinear(rowAt(y), xs - ox0, xe - ox0, U, V, dU, dV, sp, sw, sh, ss, a256);
        else
            blitRowNearest(rowAt(y), xs - ox0, xe - ox0, U, V, dU, dV, sp, sw, sh, ss, a256);
    }
    if (maxX >= minX) cairo_surface_mark_dirty_rectangle(dst, minX - ox0, y0 - oy0, maxX - minX + 1, y1 - y0 + 1);
}

// Returns a premultiplied pixel of the kind fillOver takes; a NaN alpha counts as opaque. Each
// channel is scaled to 16 bits and cut to its high byte: red 0xFF0000 at alpha 0.5 gives 32768 >>
// 8 = 128 for both alpha and red, so 0x80800000. As all channels take the same route, none ends up
// above alpha.
std::uint32_t solidColour(std::uint32_t rgb, double alpha) {
    const double a = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
    const auto toShort = [](double v) { return static_cast<std::uint32_t>(v * 65535.0 + 0.5); };
    const auto channel = [&](int shift) { return toShort(((rgb >> shift) & 0xFF) / 255.0 * a) >> 8; };
    return (toShort(a) >> 8) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// colour must be premultiplied, and zero draws nothing. The area is rounded inwards, so pixels it
// covers only in part stay untouched: 1.2 to 4.8 fills pixels 2 and 3.
void fillOver(cairo_surface_t* dst, const Rect& area, std::uint32_t colour) {
    cairo_surface_flush(dst);
    auto* dp = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(dst));
    if (!dp || colour == 0) return;
    const int dw = cairo_image_surface_get_width(dst), dh = cairo_image_surface_get_height(dst);
    const int ds = cairo_image_surface_get_stride(dst) / 4;
    const int x0 = std::max(0, static_cast<int>(std::ceil(area.x))), x1 = std::min(dw, static_cast<int>(std::floor(area.right())));
    const int y0 = std::max(0, static_cast<int>(std::ceil(area.y))), y1 = std::min(dh, static_cast<int>(std::floor(area.bottom())));
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    // An opaque colour hides what was there, so the rows are simply overwritten.
    if ((colour >> 24) == 0xFF) {
        for (int y = y0; y < y1; ++y) std::fill_n(dp + static_cast<std::ptrdiff_t>(y) * ds + x0, n, colour);
    } else {
        // One prepared row serves for all lines, which lets the fill use overRow's vector paths.
        // The fade of 256 means none.
        const std::vector<std::uint32_t> row(static_cast<std::size_t>(n), colour);
        for (int y = y0; y < y1; ++y) overRow(dp + static_cast<std::ptrdiff_t>(y) * ds + x0, row.data(), n, 256);
    }
    cairo_surface_mark_dirty_rectangle(dst, x0, y0, n, y1 - y0);
}

// Composites src at full strength with its corner at (ox, oy), which may be negative.
// cairoRounding selects the 0x7F rounding term in place of pixman's.
void layPicture(cairo_surface_t* dst, const Rect& clip, cairo_surface_t* src, int ox, int oy, bool cairoRounding) {
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    const auto* sp = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(src));
    auto* dp = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(dst));
    if (!sp || !dp) return;
    const int ss = cairo_image_surface_get_stride(src) / 4, ds = cairo_image_surface_get_stride(dst) / 4;
    const int x0 = std::max({0, ox, static_cast<int>(std::ceil(clip.x))});
    const int x1 = std::min({cairo_image_surface_get_width(dst), ox + cairo_image_surface_get_width(src),
                             static_cast<int>(std::floor(clip.right()))});
    const int y0 = std::max({0, oy, static_cast<int>(std::ceil(clip.y))});
    const int y1 = std::min({cairo_image_surface_get_height(dst), oy + cairo_image_surface_get_height(src),
                             static_cast<int>(std::floor(clip.bottom()))});
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* to = dp + static_cast<std::ptrdiff_t>(y) * ds + x0;
        // x0 and y are never less than ox and oy, so the source index cannot be negative. With ox
        // = -5 and x0 = 0 the row starts at source column 5.
        const std::uint32_t* from = sp + static_cast<std::ptrdiff_t>(y - oy) * ss + (x0 - ox);
        if (cairoRounding)
            overRow<kCairoBias>(to, from, x1 - x0, 256);
        else
            overRow(to, from, x1 - x0, 256);
    }
    cairo_surface_mark_dirty_rectangle(dst, x0, y0, x1 - x0, y1 - y0);
}

// Writes two numbers per row: the start and the exclusive end of the longest stretch of fully
// opaque pixels. A row opaque at 1 to 2 and 4 to 7 gives 4 and 8; a row without any gives an empty
// 0, 0. A surface without pixel data leaves runs empty.
void opaqueRuns(cairo_surface_t* s, std::vector<std::int32_t>& runs) {
    Image img = open(s);
    runs.assign(img.data ? static_cast<std::size_t>(img.h) * 2 : 0, 0);
    if (!img.data) return;
    for (int y = 0; y < img.h; ++y) {
        const std::uint32_t* row = &img.at(0, y);
        int best = 0, bestStart = 0;
        for (int x = 0; x < img.w;) {
            if ((row[x] >> 24) != 0xFF) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < img.w && (row[x] >> 24) == 0xFF) ++x;
            // The strict comparison keeps the leftmost of several runs of equal length.
            if (x - start > best) best = x - start, bestStart = start;
        }
        runs[static_cast<std::size_t>(y) * 2] = bestStart;
        runs[static_cast<std::size_t>(y) * 2 + 1] = bestStart + best;
    }
}

namespace {

// Copies n pixels with plain vector moves: for rows of a few thousand bytes this beats the
// library's string-move copy, which pays a start-up for every row.
inline void copyRow(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Moves 64 bytes a round with unaligned loads and stores, so rows may start at any pixel. The
    // two rows must not overlap.
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 4), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 12), e);
    }
#endif
    for (; i < n; ++i) d[i] = s[i];
}

}  // namespace

// Replaces the destination's pixels with those of src, alpha included, without blending. Spans
// that a cover reports as opaque are left as they were, so something opaque has to be drawn over
// them or old content stays visible. The runs arrays are only borrowed for the call.
void copyPicture(cairo_surface_t* dst, const Rect& clip, cairo_surface_t* src, int ox, int oy,
                 const OpaqueCover* covers, std::size_t coverCount) {
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    const auto* sp = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(src));
    auto* dp = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(dst));
    if (!sp || !dp || clip.isEmpty()) return;
    const int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    const int ss = cairo_image_surface_get_stride(src) / 4, ds = cairo_image_surface_get_stride(dst) / 4;
    const int dw = cairo_image_surface_get_width(dst), dh = cairo_image_surface_get_height(dst);
    const int x0 = std::max({0, ox, static_cast<int>(std::ceil(clip.x))});
    const int x1 = std::min({dw, ox + sw, static_cast<int>(std::floor(clip.right()))});
    const int y0 = std::max({0, oy, static_cast<int>(std::ceil(clip.y))});
    const int y1 = std::min({dh, oy + sh, static_cast<int>(std::floor(clip.bottom()))});
    if (x0 >= x1 || y0 >= y1) return;
    // The covers in whole pixels, limited to the copied part and their pictures' rows.
    struct Cover {
        // x and y place the cover's own picture in the target, while xa to xb and ya to yb are the
        // half-open limits within which its runs count.
        int x, y, xa, xb, ya, yb;
        const std::int32_t* runs;
    };
    std::vector<Cover> live;
    live.reserve(coverCount);
    for (std::size_t i = 0; i < coverCount; ++i) {
        const OpaqueCover& c = covers[i];
        const int xa = std::max(x0, static_cast<int>(std::ceil(c.clip.x)));
        const int xb = std::min(x1, static_cast<int>(std::floor(c.clip.right())));
        const int ya = std::max({y0, c.y, static_cast<int>(std::ceil(c.clip.y))});
        // Limiting the rows to c.y + c.rows keeps the index into runs in range, so runs must hold
        // two entries for each of those rows. Covers without runs, or with nothing left after the
        // limits, are dropped in the next line.
        const int yb = std::min({y1, c.y + c.rows, static_cast<int>(std::floor(c.clip.bottom()))});
        if (xa < xb && ya < yb && c.runs) live.push_back({c.x, c.y, xa, xb, ya, yb, c.runs});
    }
    // The covered spans of a row, sorted: a few pictures, so a small list per row.
    struct Span {
        int a, b;
    };
    std::vector<Span> spans;
    spans.reserve(live.size());
    for (int y = y0; y < y1; ++y) {
        spans.clear();
        for (const Cover& c : live) {
            if (y < c.ya || y >= c.yb) continue;
            // Follows the layout opaqueRuns writes. For a cover at y = 5, target row 7 reads
            // entries 4 and 5, which are relative to the cover's picture and so are shifted by
            // c.x.
            const std::int32_t* run = c.runs + 2 * (y - c.y);
            const int a = std::max(c.xa, c.x + run[0]), b = std::min(c.xb, c.x + run[1]);
            if (a < b) spans.push_back({a, b});
        }
        // The sweep below goes from left to right once and would copy hidden pixels, or miss gaps,
        // if the spans came in any other order.
        if (spans.size() > 1)
            std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.a < r.a; });
        std::uint32_t* drow = dp + static_cast<std::ptrdiff_t>(y) * ds;
        // Moving the source pointer back by ox lets the same target x index both rows.
        const std::uint32_t* srow = sp + static_cast<std::ptrdiff_t>(y - oy) * ss - ox;
        int x = x0;
        for (const Span& span : spans) {
            if (span.a > x) copyRow(drow + x, srow + x, span.a - x);
            // Taking the maximum handles spans that overlap or lie inside one another. For a row
            // from 0 to 100 with spans 10 to 40 and 30 to 60, pixels 0 to 9 and 60 to 99 are
            // copied.
            x = std::max(x, span.b);
        }
        if (x < x1) copyRow(drow + x, srow + x, x1 - x);
    }
    // The whole rectangle is reported, skipped spans included; marking too much dirty does no harm
    // to the pixels.
    cairo_surface_mark_dirty_rectangle(dst, x0, y0, x1 - x0, y1 - y0);
}

// Tells how many pixels a filter can spread beyond the picture on each side, so that room can be
// made for it. Filters that work on each pixel alone keep the margin of 0.
void filterMargin(const BitmapFilter& f, int& mx, int& my) {
    mx = my = 0;
    if (const auto* g = std::get_if<GlowFilter>(&f)) {
        // An inner glow is drawn only inside the shape and needs no extra room.
        if (g->inner) return;
        int passes = std::clamp(g->quality, 1, 3);
        // Each blur pass reaches one radius further, and one more pixel is added on top. A blur of
        // 8 at quality 3 gives 4 * 3 + 1 = 13.
        mx = blurRadius(g->blurX) * passes + 1;
        my = blurRadius(g->blurY) * passes + 1;
    } else if (std::holds_alternative<ConvolutionFilter>(f)) {
        // The 3 by 3 kernel looks one pixel in each direction.
        mx = my = 1;
    }
}

}  // namespace velmora::rt::pixel
