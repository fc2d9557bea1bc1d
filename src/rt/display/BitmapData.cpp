/*
 * Decodes pictures into cairo surfaces, edits their pixels and tells the viewing Bitmaps about
 * changes. fromFile feeds fromBytes, which unwraps zlib data and picks a decoder by content; these
 * loaders answer failure with an empty 0x0 picture, not null. Direct pixel access keeps one order:
 * cairo_surface_flush, then reading or writing through data and stride, then markChanged after a
 * write. Colours arrive unpremultiplied and are stored premultiplied.
 */
#include "rt/display/BitmapData.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "rt/base/Log.hpp"
#include "rt/bytes/Zlib.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/DisplayObject.hpp"
#include "rt/render/PixelOps.hpp"
#include "rt/render/PngFile.hpp"
#include "rt/render/Renderer.hpp"

namespace velmora::rt {
namespace {

// Picture size limits: a side of at most 8191 pixels and at most 16777215 pixels in all.
constexpr int kMaxSide = 8191;
// The area limit bites before the side limit for squarish pictures: 4096x4096 is 16777216 pixels,
// one too many, while 8191x2048 (16775168) passes.
constexpr long long kMaxPixels = 16777215;

// The side tests run first, so the product is only formed for sides up to 8191 and cannot
// overflow. Negative sizes are not refused here; newSurface clamps them beforehand.
bool sizeAllowed(long long w, long long h) { return w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels; }

// Negative sizes become 0 and oversized ones fall back to 0x0, so the surface may be smaller than
// asked for. Callers have to read the size back from the surface.
cairo_surface_t* newSurface(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (!sizeAllowed(w, h)) {
        logWarn("display", "picture of " + std::to_string(w) + "x" + std::to_string(h) +
                               " pixels is over the size limit; using an empty picture");
        w = h = 0;
    }
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

// Width and height from a PNG header (0 when it is too short).
void pngSize(std::span<const std::uint8_t> b, long long& w, long long& h) {
    w = h = 0;
    if (b.size() < 24) return;
    // The top byte is widened before its shift, so a size with the highest bit set stays a large
    // positive number and fails sizeAllowed instead of turning negative.
    auto be32 = [&](std::size_t o) {
        return (static_cast<long long>(b[o]) << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3];
    };
    // A PNG starts with an 8-byte signature, a 4-byte chunk length and a 4-byte chunk type, which
    // puts the width at offset 16 and the height at 20. Bytes 00 00 01 00 read as 256.
    w = be32(16);
    h = be32(20);
}

// Copies any image surface into a fresh ARGB32 one (null on failure).
cairo_surface_t* toArgb32(cairo_surface_t* src) {
    if (!src || cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Adds a reference instead of copying. Either way the caller gets one reference of its own and
    // still has to release src.
    if (cairo_image_surface_get_format(src) == CAIRO_FORMAT_ARGB32) return cairo_surface_reference(src);
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* dst = newSurface(w, h);
    cairo_t* cr = cairo_create(dst);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return dst;
}

// Read position for readPng. pos never passes bytes.size(), because a read that is too long fails
// before it advances, so the subtraction there cannot wrap around.
struct ReadCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* c = static_cast<ReadCursor*>(closure);
    if (c->bytes.size() - c->pos < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, c->bytes.data() + c->pos, length);
    c->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

// Makes a new object per call, so a caller that draws on or disposes of its empty picture does not
// affect another caller's. It still owns a 0x0 surface, so disposed() is false for it.
std::shared_ptr<BitmapData> emptyPicture() { return std::make_shared<BitmapData>(0, 0, true, 0); }

bool isPng(std::span<const std::uint8_t> b) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::equal(sig, sig + 8, b.begin());
}
bool isJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }
bool isGif(std::span<const std::uint8_t> b) { return b.size() >= 6 && std::memcmp(b.data(), "GIF8", 4) == 0; }
// Looks only at the first 1024 bytes: after whitespace and UTF-8 byte order mark bytes the text
// must start with '<', and "<svg" must appear within that window. The second test keeps other XML
// and HTML from matching.
bool isSvg(std::span<const std::uint8_t> b) {
    std::string_view head(reinterpret_cast<const char*>(b.data()), std::min<std::size_t>(b.size(), 1024));
    std::size_t i = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return i != std::string_view::npos && head[i] == '<' && head.find("<svg") != std::string_view::npos;
}

// Refuses (shrinks to nothing, then rejects) pictures over the size limit before they are decoded.
void onSizePrepared(GdkPixbufLoader* loader, gint width, gint height, gpointer tooBig) {
    if (!sizeAllowed(width, height)) {
        *static_cast<bool*>(tooBig) = true;
        gdk_pixbuf_loader_set_size(loader, 1, 1);
    }
}

// Decodes through gdk-pixbuf and returns null on failure, unlike the public decoders; fromBytes
// turns that null into an empty picture.
std::shared_ptr<BitmapData> fromPixbufBytes(std::span<const std::uint8_t> bytes) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    bool tooBig = false;
    g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &tooBig);
    GError* err = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &err);
    if (err) g_clear_error(&err);
    // The loader must be closed before it is released, even after a failed write, so close stands
    // on the left of && where it always runs. err was cleared above because GLib expects an empty
    // error slot for each call.
    ok = gdk_pixbuf_loader_close(loader, &err) && ok;
    if (err) g_clear_error(&err);
    GdkPixbuf* pb = ok && !tooBig ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    std::shared_ptr<BitmapData> out;
    if (pb && gdk_pixbuf_get_colorspace(pb) == GDK_COLORSPACE_RGB && gdk_pixbuf_get_bits_per_sample(pb) == 8) {
        int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
        int n = gdk_pixbuf_get_n_channels(pb), rs = gdk_pixbuf_get_rowstride(pb);
        bool hasAlpha = gdk_pixbuf_get_has_alpha(pb);
        const guchar* px = gdk_pixbuf_read_pixels(pb);
        if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && (n == 3 || n == 4)) {
            // A source without alpha makes an opaque picture, so later fills and pixel writes on
            // it have their alpha forced to 0xFF.
            out = std::make_shared<BitmapData>(w, h, hasAlpha, 0);
            cairo_surface_t* s = out->surface();
            cairo_surface_flush(s);
            unsigned char* dst = cairo_image_surface_get_data(s);
            int ds = cairo_image_surface_get_stride(s);
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(dst + y * ds);
                // Both images may pad their rows, so each row start comes from that image's own
                // stride, not from width times pixel size.
                const guchar* src = px + static_cast<std::ptrdiff_t>(y) * rs;
                for (int x = 0; x < w; ++x, src += n) {
                    std::uint32_t a = hasAlpha ? src[3] : 255;
                    // The pixbuf holds R, G, B and perhaps A as separate unpremultiplied bytes.
                    // Bytes 12 34 56 (hex) without alpha become 0xFF123456 before premultiplying.
                    row[x] = pixel::premultiply((a << 24) | (std::uint32_t(src[0]) << 16) | (std::uint32_t(src[1]) << 8) | src[2]);
                }
            }
            out->markChanged();
        }
    }
    // The pixbuf belongs to the loader, so the loader may only be released once the pixels have
    // been copied.
    g_object_unref(loader);
    return out;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : m_surface(newSurface(width, height)), m_transparent(transparent) {
    // Taken from the surface rather than the arguments, since newSurface may have clamped or
    // emptied it.
    m_width = cairo_image_surface_get_width(m_surface);
    m_height = cairo_image_surface_get_height(m_surface);
    if (m_width > 0 && m_height > 0) fillRect(rect(), fillColor);
}

// Ownership passes in even when the surface is refused: a wrong type or format is destroyed here
// and replaced by a 0x0 surface, so the caller must not release it in either case.
BitmapData::BitmapData(cairo_surface_t* adopt, bool transparent) : m_transparent(transparent) {
    if (adopt && cairo_surface_status(adopt) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(adopt) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(adopt) == CAIRO_FORMAT_ARGB32) {
        m_surface = adopt;
    } else {
        if (adopt) cairo_surface_destroy(adopt);
        m_surface = newSurface(0, 0);
    }
    m_width = cairo_image_surface_get_width(m_surface);
    m_height = cairo_image_surface_get_height(m_surface);
}

BitmapData::~BitmapData() {
    if (m_surface) cairo_surface_destroy(m_surface);
}

void BitmapData::addViewer(Bitmap* b) { m_viewers.push_back(b); }

// Removes one entry at most, and addViewer does not filter duplicates, so each add needs its own
// remove. A Bitmap left on the list after its destruction would be a dangling pointer in
// changed().
void BitmapData::removeViewer(Bitmap* b) {
    auto it = std::find(m_viewers.begin(), m_viewers.end(), b);
    if (it != m_viewers.end()) m_viewers.erase(it);
}

void BitmapData::changed() {
    // Raised before the viewers are told, so one that compares versions during invalidate()
    // already sees the new number.
    ++m_version;
    for (Bitmap* b : m_viewers) b->invalidate();
}

void BitmapData::markChanged() {
    if (m_surface) cairo_surface_mark_dirty(m_surface);
    changed();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
    if (!m_surface) return;
    // Both edges are floored, not the width: x = 1.5 with width 2 runs from 1 to 3 and fills
    // columns 1 and 2. Clamping to the picture then keeps the raw writes inside the buffer.
    int x0 = std::max(0, static_cast<int>(std::floor(r.x))), y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    int x1 = std::min(m_width, static_cast<int>(std::floor(r.right()))),
        y1 = std::min(m_height, static_cast<int>(std::floor(r.bottom())));
    if (x0 >= x1 || y0 >= y1) return;
    if (!m_transparent) argb |= 0xFF000000u;
    std::uint32_t p = pixel::premultiply(argb);
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        std::fill(row + x0, row + x1, p);
    }
    markChanged();
}

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, const Point& destPoint) {
    if (!m_surface || !source.m_surface) return;
    int sx = static_cast<int>(std::floor(sourceRect.x)), sy = static_cast<int>(std::floor(sourceRect.y));
    // Position and size are floored separately here, unlike in fillRect: x = 0.5 with width 1.5
    // copies one column, where fillRect would fill two.
    int w = static_cast<int>(std::floor(sourceRect.width)), h = static_cast<int>(std::floor(sourceRect.height));
    int dx = static_cast<int>(std::floor(destPoint.x)), dy = static_cast<int>(std::floor(destPoint.y));
    // Clip against the source, then the destination.
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    // A cut at one side shifts the other by the same amount, so the remaining pixels keep their
    // place: sy = -3, h = 10, dy = 5 becomes sy = 0, h = 7, dy = 8.
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    if (dx < 0) w += dx, sx -= dx, dx = 0;
    if (dy < 0) h += dy, sy -= dy, dy = 0;
    w = std::min({w, source.m_width - sx, m_width - dx});
    h = std::min({h, source.m_height - sy, m_height - dy});
    if (w <= 0 || h <= 0) return;
    cairo_surface_flush(source.m_surface);
    cairo_surface_flush(m_surface);
    const unsigned char* sd = cairo_image_surface_get_data(source.m_surface);
    int ss = cairo_image_surface_get_stride(source.m_surface);
    unsigned char* dd = cairo_image_surface_get_data(m_surface);
    int ds = cairo_image_surface_get_stride(m_surface);
    // The block goes through a buffer so that source and destination may be the same picture with
    // overlapping areas; a direct row copy could overwrite rows still to be read.
    std::vector<std::uint32_t> tmp(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&tmp[static_cast<std::size_t>(y) * w], sd + (sy + y) * ss + sx * 4, static_cast<std::size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dd + (dy + y) * ds) + dx;
        std::memcpy(row, &tmp[static_cast<std::size_t>(y) * w], static_cast<std::size_t>(w) * 4);
        // An opaque picture keeps the straight colour and drops the transparency: stored
        // 0x80800000 is half-transparent red and becomes 0xFFFF0000. Setting the alpha alone would
        // leave it dark red.
        if (!m_transparent)
            for (int x = 0; x < w; ++x) row[x] = pixel::premultiply(pixel::unpremultiply(row[x]) | 0xFF000000u);
    }
    markChanged();
}

void BitmapData::draw(DisplayObject& source, const Matrix& matrix, const ColorTransform* ct,
                      const std::optional<Rect>& clipRect, bool smoothing) {
    if (!m_surface || m_width <= 0 || m_height <= 0) return;
    cairo_surface_flush(m_surface);
    cairo_t* cr = cairo_create(m_surface);
    Renderer::drawTree(cr, source, matrix, 1.0, ct, clipRect, smoothing, false);
    cairo_destroy(cr);
    markChanged();
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* ct,
                      const std::optional<Rect>& clipRect, bool smoothing) {
    if (!m_surface || !source.m_surface || m_width <= 0 || m_height <= 0 || source.m_width <= 0) return;
    cairo_surface_t* src = source.m_surface;
    cairo_surface_t* tinted = nullptr;
    double alpha = 1;
    if (ct && !ct->isIdentity()) {
        // An alpha-only transform is applied while painting and needs no copy. Other transforms
        // are worked into a private copy, so the source's pixels stay as they are.
        if (ct->isAlphaOnly()) {
            alpha = std::clamp(ct->alphaMultiplier, 0.0, 1.0);
        } else {
            tinted = pixel::copySurface(src);
            pixel::applyColorTransform(tinted, *ct);
            src = tinted;
        }
    }
    cairo_t* cr = cairo_create(m_surface);
    // The clip is set while the context still has its identity matrix, which keeps clipRect in
    // this picture's pixels; after cairo_set_matrix it would be moved and scaled with the source.
    if (clipRect) {
        cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
        cairo_clip(cr);
    }
    cairo_matrix_t cm{matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
    cairo_set_matrix(cr, &cm);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(cr, alpha);
    cairo_destroy(cr);
    if (tinted) cairo_surface_destroy(tinted);
    markChanged();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    return pixel::unpremultiply(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!m_surface || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (!m_transparent) argb |= 0xFF000000u;
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = pixel::premultiply(argb);
    markChanged();
}

void BitmapData::colorTransform(const Rect& r, const ColorTransform& ct) {
    if (!m_surface) return;
    Rect area = r.intersection(rect());
    if (area.isEmpty()) return;
    pixel::applyColorTransform(m_surface, ct, area);
    markChanged();
}

// The copied surface is handed to the adopting constructor. The clone starts with no viewers and
// its own version count; a disposed picture clones to an empty one.
std::shared_ptr<BitmapData> BitmapData::clone() const {
    if (!m_surface) return std::make_shared<BitmapData>(0, 0, m_transparent, 0);
    return std::make_shared<BitmapData>(pixel::copySurface(m_surface), m_transparent);
}

// Viewers stay registered and are invalidated, so they redraw with nothing to show. A second call
// returns early and does not notify again.
void BitmapData::dispose() {
    if (!m_surface) return;
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_width = m_height = 0;
    changed();
}

bool BitmapData::writePng(const std::filesystem::path& path) const {
    if (!m_surface || m_width <= 0 || m_height <= 0) return false;
    return PngFile::write(m_surface, path);
}

std::shared_ptr<BitmapData> BitmapData::fromPngBytes(std::span<const std::uint8_t> bytes) {
    if (!isPng(bytes)) {
        logWarn("display", "picture is not a PNG; using an empty picture");
        return emptyPicture();
    }
    long long pw = 0, ph = 0;
    pngSize(bytes, pw, ph);
    // The header is checked before cairo decodes, so an oversized picture does not get its pixels
    // allocated. A header that is too short reads as 0x0, passes here and fails in the decoder.
    if (!sizeAllowed(pw, ph)) {
        logWarn("display", "PNG picture of " + std::to_string(pw) + "x" + std::to_string(ph) +
                               " pixels is over the size limit; using an empty picture");
        return emptyPicture();
    }
    ReadCursor cur{bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &cur);
    cairo_surface_t* argb = toArgb32(s);
    // toArgb32 returned its own reference, so releasing s leaves argb valid even when both are the
    // same surface.
    if (s) cairo_surface_destroy(s);
    if (!argb) {
        logWarn("display", "undecodable PNG picture; using an empty picture");
        return emptyPicture();
    }
    return std::make_shared<BitmapData>(argb, true);
}

std::shared_ptr<BitmapData> BitmapData::fromSvgBytes(std::span<const std::uint8_t> bytes, int width, int height) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &err);
    if (!h) {
        if (err) g_clear_error(&err);
        logWarn("display", "undecodable SVG picture; using an empty picture");
        return emptyPicture();
    }
    double nw = 0, nh = 0;
    // Without a usable intrinsic size, the logical rectangle of the whole drawing serves as the
    // natural size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &nw, &nh) || nw <= 0 || nh <= 0) {
        RsvgRectangle ink{}, logical{};
        if (rsvg_handle_get_geometry_for_element(h, nullptr, &ink, &logical, nullptr)) {
            nw = logical.width;
            nh = logical.height;
        }
    }
    if (nw <= 0 || nh <= 0) {
        g_object_unref(h);
        logWarn("display", "SVG picture has no size; using an empty picture");
        return emptyPicture();
    }
    double w = width, h2 = height;
    if (w <= 0 && h2 <= 0) {
        w = nw;
        h2 = nh;
    } else if (w <= 0) {
        // The missing side follows the natural ratio: a 200x100 drawing asked for height 50 gets
        // width 200 * 50 / 100 = 100.
        w = nw * h2 / nh;
    } else if (h2 <= 0) {
        h2 = nh * w / nw;
    }
    // Tested before the casts to int, and phrased as a negated "less than" so that NaN is refused
    // too.
    if (!(w < kMaxSide + 1 && h2 < kMaxSide + 1)) {
        g_object_unref(h);
        logWarn("display", "SVG picture size is over the limit; using an empty picture");
        return emptyPicture();
    }
    // A partly covered pixel gets a full one, so 100.2 gives 101, while the small subtraction
    // keeps rounding noise such as 100.0000001 at 100. Tiny drawings still get one pixel.
    int iw = std::max(1, static_cast<int>(std::ceil(w - 1e-6)));
    int ih = std::max(1, static_cast<int>(std::ceil(h2 - 1e-6)));
    auto out = std::make_shared<BitmapData>(iw, ih, true, 0);
    // Reached when the sides passed but the area did not, as with 5000x5000; newSurface has
    // already logged it.
    if (out->width() == 0) {
        g_object_unref(h);
        return out;
    }
    cairo_t* cr = cairo_create(out->surface());
    RsvgRectangle viewport{0, 0, w, h2};
    bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
    cairo_destroy(cr);
    g_object_unref(h);
    if (!ok) {
        if (err) g_clear_error(&err);
        logWarn("display", "SVG picture failed to render; using an empty picture");
        return emptyPicture();
    }
    out->markChanged();
    return out;
}

std::shared_ptr<BitmapData> BitmapData::fromBytes(std::span<const std::uint8_t> bytes) {
    if (zlib::looksLikeZlib(bytes)) {
        zlib::Inflated inf = zlib::uncompress(bytes);
        // The unpacked bytes go through the whole detection again, so nested compression is
        // unwrapped too. If inflating fails, the original bytes are still tried against the
        // formats below.
        if (inf.status == zlib::Status::Ok) return fromBytes(inf.bytes);
    }
    if (isPng(bytes)) return fromPngBytes(bytes);
    if (isSvg(bytes)) return fromSvgBytes(bytes);
    if (isJpeg(bytes) || isGif(bytes)) {
        if (auto p = fromPixbufBytes(bytes)) return p;
        logWarn("display", "undecodable picture; using an empty picture");
        return emptyPicture();
    }
    logWarn("display", "unrecognised picture format; using an empty picture");
    return emptyPicture();
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logWarn("display", "cannot open picture " + path.string());
        return emptyPicture();
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // yields no bytes and ends as an unrecognised format.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto p = fromBytes(bytes);
    if (p->width() == 0) logWarn("display", "picture " + path.string() + " gave an empty picture");
    return p;
}

}  // namespace velmora::rt
