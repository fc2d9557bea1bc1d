/*
 * Encodes an image surface as PNG entirely in memory, then writes the bytes out in one call. Rows
 * are converted to RGB or RGBA bytes, filtered and deflated into a single IDAT chunk, and every
 * chunk is appended to the same output buffer. Surfaces this encoder can't read directly are
 * handed to cairo, and a null surface gives false. The file is opened only after compression
 * succeeds, so a zlib failure leaves an existing file untouched.
 */
#include "rt/render/PngFile.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "rt/render/PixelOps.hpp"

namespace velmora::rt {
namespace {

// Appends v most significant byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// One chunk: length, type, data, CRC of type and data.
void chunk(std::vector<unsigned char>& out, const char (&type)[5], const unsigned char* data, std::size_t n) {
    put32(out, static_cast<std::uint32_t>(n));
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (n) out.insert(out.end(), data, data + n);
    // The checksum starts at the type, past the length field, so it covers 4 + n bytes.
    const uLong crc = crc32(0L, out.data() + at, static_cast<uInt>(4 + n));
    put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool PngFile::write(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return surface && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    // Pending cairo drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w <= 0 || h <= 0) return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    const int channels = alpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * channels;

    // Rows with the "up" filter (each byte minus the one above), which leaves long runs of zeros
    // wherever the picture repeats vertically, deflated at the fastest level.
    std::vector<unsigned char> raw(static_cast<std::size_t>(h) * (rowBytes + 1));
    std::vector<unsigned char> prev(rowBytes, 0), cur(rowBytes);
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        unsigned char* o = cur.data();
        for (int x = 0; x < w; ++x) {
            // RGB24 pixels have no premultiplied alpha to undo, and their top byte is undefined,
            // so it is never written.
            const std::uint32_t p = alpha ? pixel::unpremultiply(px[x]) : px[x];
            *o++ = static_cast<unsigned char>(p >> 16);
            *o++ = static_cast<unsigned char>(p >> 8);
            *o++ = static_cast<unsigned char>(p);
            if (alpha) *o++ = static_cast<unsigned char>(p >> 24);
        }
        unsigned char* line = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        line[0] = 2;  // up
        // The difference wraps modulo 256: 3 below 5 is stored as 254, and the decoder's 254 + 5
        // gives 3 again. Row 0 is measured against zeros.
        for (std::size_t i = 0; i < rowBytes; ++i) line[i + 1] = static_cast<unsigned char>(cur[i] - prev[i]);
        prev.swap(cur);
    }
    // packedSize goes in as the buffer's capacity and comes back as the compressed length, which
    // is what IDAT must use.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return false;

    std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then deflate, standard filtering and no
    // interlacing.
    header.insert(header.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
    chunk(out, "IHDR", header.data(), header.size());
    chunk(out, "IDAT", packed.data(), packedSize);
    chunk(out, "IEND", nullptr, 0);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) return false;
    if (std::fwrite(out.data(), 1, out.size(), f.get()) != out.size()) return false;
    // Buffered data may fail to reach the disk only at close, so the result is checked; release()
    // prevents a second fclose.
    return std::fclose(f.release()) == 0;
}

}  // namespace velmora::rt
