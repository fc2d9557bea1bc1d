#pragma once
#include <cairo.h>

#include <filesystem>

namespace velmora::rt {

// Writes an image surface as a PNG file (8-bit RGBA, colours unpremultiplied; RGB for surfaces
// without alpha), tuned for speed: screenshots of whole frames are written often by scripted
// runs and tests. Other surface formats go through cairo's own writer.
class PngFile {
public:
    [[nodiscard]] static bool write(cairo_surface_t* surface, const std::filesystem::path& path);
};

}  // namespace velmora::rt
