#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "rt/display/ColorTransform.hpp"
#include "rt/display/Matrix.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Rect.hpp"

namespace velmora::rt {

class DisplayObject;
class Bitmap;

// A picture: a cairo ARGB32 image surface (premultiplied internally; the pixel accessors take
// and give unpremultiplied 0xAARRGGBB). A disposed or undecodable picture is 0x0, and so is
// one over the size limit (8191 pixels a side, 16777215 pixels in all).
class BitmapData {
public:
    // fillColor is 0xAARRGGBB; for an opaque picture the alpha is forced to 0xFF.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    // Takes ownership of an ARGB32 image surface (null or invalid: 0x0 picture).
    explicit BitmapData(cairo_surface_t* adopt, bool transparent = true);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool transparent() const { return m_transparent; }
    Rect rect() const { return {0, 0, double(m_width), double(m_height)}; }
    bool disposed() const { return m_surface == nullptr; }
    // Null after dispose.
    cairo_surface_t* surface() const { return m_surface; }

    void fillRect(const Rect& r, std::uint32_t argb);
    // Copies (replaces, no blending) the source rectangle to destPoint; clipped to both pictures.
    void copyPixels(const BitmapData& source, const Rect& sourceRect, const Point& destPoint);
    // Renders a display subtree over this picture, through matrix (source local -> picture
    // pixels), optional colour transform and clip rectangle (in picture pixels).
    void draw(DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
              const std::optional<Rect>& clipRect = std::nullopt, bool smoothing = true);
    // Draws another picture over this one.
    void draw(const BitmapData& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
              const std::optional<Rect>& clipRect = std::nullopt, bool smoothing = true);
    // Unpremultiplied 0xAARRGGBB; 0 outside the picture.
    std::uint32_t getPixel32(int x, int y) const;
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, std::uint32_t argb);
    void colorTransform(const Rect& r, const ColorTransform& ct);
    std::shared_ptr<BitmapData> clone() const;
    void dispose();

    // Increases on every pixel change (caches compare it).
    std::uint64_t version() const { return m_version; }
    // Call after writing to surface() directly.
    void markChanged();

    // Decoders. Undecodable input gives a 0x0 picture and a logged warning.
    static std::shared_ptr<BitmapData> fromPngBytes(std::span<const std::uint8_t> bytes);
    // width/height <= 0: the picture's natural size (one dimension given keeps the aspect ratio).
    static std::shared_ptr<BitmapData> fromSvgBytes(std::span<const std::uint8_t> bytes, int width = 0,
                                                    int height = 0);
    // PNG, JPEG or SVG, recognised by content.
    static std::shared_ptr<BitmapData> fromBytes(std::span<const std::uint8_t> bytes);
    static std::shared_ptr<BitmapData> fromFile(const std::filesystem::path& path);
    bool writePng(const std::filesystem::path& path) const;

    // Bitmaps showing this picture (kept up to date by Bitmap).
    void addViewer(Bitmap* b);
    void removeViewer(Bitmap* b);

private:
    void changed();
    cairo_surface_t* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_transparent = true;
    std::uint64_t m_version = 1;
    std::vector<Bitmap*> m_viewers;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace velmora::rt
