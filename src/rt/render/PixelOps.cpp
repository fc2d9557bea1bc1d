#include "rt/render/PixelOps.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmora::rt::pixel {
namespace {

struct Image {
    std::uint32_t* data;
    int w, h, stride;  // stride in pixels
    std::uint32_t& at(int x, int y) { return data[y * stride + x]; }
};

Image open(cairo_surface_t* s) {
    cairo_surface_flush(s);
    return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s)), cairo_image_surface_get_width(s),
            cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s) / 4};
}

inline std::uint32_t clampByte(double v) { return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<std::uint32_t>(v + 0.5); }

// One box-blur pass of radius r over a float plane, horizontally or vertically.
void boxBlur(std::vector<float>& plane, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<float> line(static_cast<std::size_t>(n));
    float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? static_cast<std::size_t>(l) * w + i : static_cast<std::size_t>(i) * w + l; };
        for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = plane[idx(i)];
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < n) sum += line[static_cast<std::size_t>(i)];
        for (int i = 0; i < n; ++i) {
            plane[idx(i)] = sum * inv;
            int add = i + r + 1, drop = i - r;
            if (add < n) sum += line[static_cast<std::size_t>(add)];
            if (drop >= 0) sum -= line[static_cast<std::size_t>(drop)];
        }
    }
}

int blurRadius(double blur) { return std::isfinite(blur) && blur > 1 ? static_cast<int>(std::lround(blur / 2)) : 0; }

}  // namespace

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
    double am = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    // An alpha offset can make transparent pixels visible: only then do they need work.
    bool touchTransparent = ct.alphaOffset > 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint32_t& p = img.at(x, y);
            if (p == 0 && !touchTransparent) continue;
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

void applyColorMatrix(cairo_surface_t* s, const ColorMatrixFilter& f) {
    Image img = open(s);
    if (!img.data) return;
    const auto& m = f.matrix;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            std::uint32_t& p = img.at(x, y);
            if (p == 0 && m[19] <= 0) continue;
            std::uint32_t u = unpremultiply(p);
            double a = u >> 24, r = (u >> 16) & 0xff, g = (u >> 8) & 0xff, b = u & 0xff;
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
    std::vector<std::uint32_t> src(static_cast<std::size_t>(img.w) * img.h);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) src[static_cast<std::size_t>(y) * img.w + x] = unpremultiply(img.at(x, y));
    double div = (f.divisor == 0 || !std::isfinite(f.divisor)) ? 1.0 : f.divisor;
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            double acc[4] = {0, 0, 0, 0};
            for (int ky = -1; ky <= 1; ++ky) {
                int sy = y + ky;
                if (sy < 0 || sy >= img.h) continue;
                for (int kx = -1; kx <= 1; ++kx) {
                    int sx = x + kx;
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
            std::uint32_t a = f.preserveAlpha ? (self >> 24) : clampByte(acc[3] / div + f.bias);
            std::uint32_t r = clampByte(acc[0] / div + f.bias), g = clampByte(acc[1] / div + f.bias),
                          b = clampByte(acc[2] / div + f.bias);
            img.at(x, y) = premultiply((a << 24) | (r << 16) | (g << 8) | b);
        }
    }
    cairo_surface_mark_dirty(s);
}

void applyGlow(cairo_surface_t* s, const GlowFilter& f) {
    Image img = open(s);
    if (!img.data || img.w == 0 || img.h == 0) return;
    std::size_t n = static_cast<std::size_t>(img.w) * img.h;
    std::vector<float> srcA(n), plane(n);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) srcA[static_cast<std::size_t>(y) * img.w + x] = (img.at(x, y) >> 24) / 255.0f;
    for (std::size_t i = 0; i < n; ++i) plane[i] = f.inner ? 1.0f - srcA[i] : srcA[i];
    int rx = blurRadius(f.blurX), ry = blurRadius(f.blurY);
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
                    o[0] = pr + cr * ga, o[1] = pg + cg * ga, o[2] = pb + cb * ga, o[3] = sa + ga;
                }
            } else {
                // Halo inside the object's shape, over its colours.
                ga = g * sa;
                if (f.knockout) {
                    o[0] = cr * ga, o[1] = cg * ga, o[2] = cb * ga, o[3] = ga;
                } else {
                    o[0] = cr * ga + pr * (1 - g), o[1] = cg * ga + pg * (1 - g), o[2] = cb * ga + pb * (1 - g);
                    o[3] = sa;
                }
            }
            auto q = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            std::uint32_t qa = q(o[3]);
            std::uint32_t qr = std::min(q(o[0]), qa), qg = std::min(q(o[1]), qa), qb = std::min(q(o[2]), qa);
            img.at(x, y) = (qa << 24) | (qr << 16) | (qg << 8) | qb;
        }
    }
    cairo_surface_mark_dirty(s);
}

void applyFilter(cairo_surface_t* s, const BitmapFilter& f) {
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
    std::uint32_t rb = (((x & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((((x >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// x * f / 255 with rounding, f in 0..255.
inline std::uint32_t scale255(std::uint32_t x, std::uint32_t f) {
    std::uint32_t rb = (x & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// a * (256 - f) + b * f, per channel, f in 0..256.
inline std::uint32_t lerp256(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

inline void over(std::uint32_t& d, std::uint32_t s) {
    std::uint32_t sa = s >> 24;
    if (sa == 255)
        d = s;
    else if (s != 0)
        d = s + scale255(d, 255 - sa);
}

// The open interval of x (pixel index) where lo < f0 + k * (x + 0.5) < hi, widened by a pixel.
inline void spanOf(double f0, double k, double lo, double hi, double& xa, double& xb) {
    if (k == 0) {
        if (f0 > lo && f0 < hi) return;  // every x
        xa = 1, xb = 0;                   // none
        return;
    }
    double t1 = (lo - f0) / k - 0.5, t2 = (hi - f0) / k - 0.5;
    if (t1 > t2) std::swap(t1, t2);
    xa = std::max(xa, std::floor(t1) - 1);
    xb = std::min(xb, std::ceil(t2) + 1);
}

// Bilinear blend of four premultiplied texels with 8-bit fractions.
inline std::uint32_t bilinear4(std::uint32_t t00, std::uint32_t t10, std::uint32_t t01, std::uint32_t t11,
                               std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
    // Eight 16-bit lanes: the left texel's channels low, the right one's high. No lane can
    // overflow: 255 * 256 fits in 16 bits unsigned.
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t00)), _mm_cvtsi32_si128(static_cast<int>(t10))), zero);
    const __m128i bot = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t01)), _mm_cvtsi32_si128(static_cast<int>(t11))), zero);
    const __m128i wy1 = _mm_set1_epi16(static_cast<short>(fy));
    const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - fy));
    const __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wy0), _mm_mullo_epi16(bot, wy1)), 8);
    const short gx = static_cast<short>(fx), hx = static_cast<short>(256 - fx);
    const __m128i wx = _mm_set_epi16(gx, gx, gx, gx, hx, hx, hx, hx);
    const __m128i p = _mm_mullo_epi16(v, wx);
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_si128(p, 8)), 8);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
    return lerp256(lerp256(t00, t10, fx), lerp256(t01, t11, fx), fy);
#endif
}

inline std::uint32_t texel(const std::uint32_t* __restrict sp, int sw, int sh, int ss, int x, int y) {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(sw) || static_cast<unsigned>(y) >= static_cast<unsigned>(sh))
        return 0;
    return sp[y * ss + x];
}

// One destination row; everything by value so the compiler keeps it in registers.
void blitRowBilinear(std::uint32_t* __restrict d, int xs, int xe, std::int64_t U, std::int64_t V, std::int64_t dU,
                     std::int64_t dV, const std::uint32_t* __restrict sp, int sw, int sh, int ss, std::uint32_t a256) {
    const unsigned iw = static_cast<unsigned>(sw - 1), ih = static_cast<unsigned>(sh - 1);
    for (int x = xs; x <= xe; ++x, U += dU, V += dV) {
        const int sx = static_cast<int>(U >> 16), sy = static_cast<int>(V >> 16);
        const std::uint32_t fx = static_cast<std::uint32_t>(U >> 8) & 0xFF;
        const std::uint32_t fy = static_cast<std::uint32_t>(V >> 8) & 0xFF;
        std::uint32_t t00, t10, t01, t11;
        if (static_cast<unsigned>(sx) < iw && static_cast<unsigned>(sy) < ih) {
            const std::uint32_t* r0 = sp + sy * ss + sx;
            t00 = r0[0], t10 = r0[1], t01 = r0[ss], t11 = r0[ss + 1];
        } else {
            t00 = texel(sp, sw, sh, ss, sx, sy), t10 = texel(sp, sw, sh, ss, sx + 1, sy);
            t01 = texel(sp, sw, sh, ss, sx, sy + 1), t11 = texel(sp, sw, sh, ss, sx + 1, sy + 1);
        }
        if ((t00 | t10 | t01 | t11) == 0) continue;  // transparent area
        std::uint32_t px;
        if (t00 == t10 && t00 == t01 && t00 == t11)
            px = t00;  // flat area: no blending needed
        else
            px = bilinear4(t00, t10, t01, t11, fx, fy);
        if (a256 < 256) px = scale256(px, a256);
        over(d[x], px);
    }
}

void blitRowNearest(std::uint32_t* __restrict d, int xs, int xe, std::int64_t U, std::int64_t V, std::int64_t dU,
                    std::int64_t dV, const std::uint32_t* __restrict sp, int sw, int sh, int ss, std::uint32_t a256) {
    for (int x = xs; x <= xe; ++x, U += dU, V += dV) {
        std::uint32_t px = texel(sp, sw, sh, ss, static_cast<int>(U >> 16), static_cast<int>(V >> 16));
        if (a256 < 256) px = scale256(px, a256);
        over(d[x], px);
    }
}

}  // namespace

void blitAffine(cairo_surface_t* dst, const Rect& clip, cairo_surface_t* src, const Matrix& m, double alpha,
                bool bilinear) {
    if (alpha <= 0) return;
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    const auto* sp = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(src));
    auto* dp = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(dst));
    if (!sp || !dp) return;
    const int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    const int ss = cairo_image_surface_get_stride(src) / 4;
    const int dw = cairo_image_surface_get_width(dst), dh = cairo_image_surface_get_height(dst);
    const int ds = cairo_image_surface_get_stride(dst) / 4;
    if (sw <= 0 || sh <= 0) return;
    Matrix inv = m;
    if (!inv.invert()) return;
    const std::uint32_t a256 = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));

    // Pixels whose centres lie in the clip and near the picture.
    Rect reach = m.transformRect(Rect(-1, -1, sw + 2, sh + 2)).intersection(clip).intersection(Rect(0, 0, dw, dh));
    if (reach.isEmpty()) return;
    const int cx0 = std::max(0, static_cast<int>(std::ceil(clip.x - 0.5)));
    const int cx1 = std::min(dw - 1, static_cast<int>(std::ceil(clip.right() - 0.5)) - 1);
    const int y0 = std::max({0, static_cast<int>(std::ceil(clip.y - 0.5)), static_cast<int>(std::floor(reach.y))});
    const int y1 = std::min({dh - 1, static_cast<int>(std::ceil(clip.bottom() - 0.5)) - 1,
                             static_cast<int>(std::ceil(reach.bottom()))});
    if (cx0 > cx1 || y0 > y1) return;

    const bool exact = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    if (exact) {
        const int ox = static_cast<int>(m.tx), oy = static_cast<int>(m.ty);
        const int xa = std::max(cx0, ox), xb = std::min(cx1, ox + sw - 1);
        const int ya = std::max(y0, oy), yb = std::min(y1, oy + sh - 1);
        for (int y = ya; y <= yb; ++y) {
            const std::uint32_t* s = sp + (y - oy) * ss + (xa - ox);
            std::uint32_t* d = dp + y * ds + xa;
            if (a256 >= 256)
                for (int x = xa; x <= xb; ++x) over(d[x - xa], s[x - xa]);
            else
                for (int x = xa; x <= xb; ++x) over(d[x - xa], scale256(s[x - xa], a256));
        }
        if (ya <= yb && xa <= xb) cairo_surface_mark_dirty_rectangle(dst, xa, ya, xb - xa + 1, yb - ya + 1);
        return;
    }

    // Sample positions in 16.16 fixed point; bilinear samples at the texel centres.
    const double shift = bilinear ? 0.5 : 0.0;
    const double lo = bilinear ? -0.5 : 0.0;
    const std::int64_t dU = std::llround(inv.a * 65536.0), dV = std::llround(inv.b * 65536.0);
    int minX = dw, maxX = -1;
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        const double u0 = inv.c * cy + inv.tx, v0 = inv.d * cy + inv.ty;  // at x + 0.5 == 0
        double xa = cx0, xb = cx1;
        spanOf(u0, inv.a, lo, sw - lo, xa, xb);
        spanOf(v0, inv.b, lo, sh - lo, xa, xb);
        const int xs = std::max(cx0, static_cast<int>(xa)), xe = std::min(cx1, static_cast<int>(xb));
        if (xs > xe) continue;
        minX = std::min(minX, xs);
        maxX = std::max(maxX, xe);
        const std::int64_t U = std::llround((u0 + inv.a * (xs + 0.5) - shift) * 65536.0);
        const std::int64_t V = std::llround((v0 + inv.b * (xs + 0.5) - shift) * 65536.0);
        if (bilinear)
            blitRowBilinear(dp + y * ds, xs, xe, U, V, dU, dV, sp, sw, sh, ss, a256);
        else
            blitRowNearest(dp + y * ds, xs, xe, U, V, dU, dV, sp, sw, sh, ss, a256);
    }
    if (maxX >= minX) cairo_surface_mark_dirty_rectangle(dst, minX, y0, maxX - minX + 1, y1 - y0 + 1);
}

void filterMargin(const BitmapFilter& f, int& mx, int& my) {
    mx = my = 0;
    if (const auto* g = std::get_if<GlowFilter>(&f)) {
        if (g->inner) return;
        int passes = std::clamp(g->quality, 1, 3);
        mx = blurRadius(g->blurX) * passes + 1;
        my = blurRadius(g->blurY) * passes + 1;
    } else if (std::holds_alternative<ConvolutionFilter>(f)) {
        mx = my = 1;
    }
}

}  // namespace velmora::rt::pixel
