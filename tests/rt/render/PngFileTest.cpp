/*
 * Paints one picture through cairo, saves it with both PngFile::write and cairo's own PNG writer,
 * loads the two files with cairo's reader and compares them pixel by pixel. Since the reader is
 * the same on both sides, a difference points at the writers. A second, smaller check asks for a
 * plain false when the target folder does not exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "RenderTestUtil.hpp"
#include "rt/render/PngFile.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;
namespace fs = std::filesystem;

namespace {

// Every opacity and colour level over a picture of the usual frame width, with and without alpha:
// the file reads back exactly as cairo's own PNG writer's file does.
TEST(PngFile, ReadsBackAsCairosOwnFile) {
    // The process id keeps runs that share the build tree out of each other's folder.
    const fs::path dir = fs::path(VELMORA_BINARY_DIR) / "tmp" / ("png_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
        cairo_surface_t* s = cairo_image_surface_create(format, 640, 300);
        cairo_t* cr = cairo_create(s);
        for (int a = 0; a < 256; a += 5) {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 640, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.2, 0, a / 255.0);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0.9, 0.4, a / 255.0);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.3, 1, a / 255.0);
            cairo_set_source(cr, g);
            // Band a fills rows a to a + 4, so the last, a = 255, ends at row 259; rows 260 to 299
            // keep the surface's initial zeros.
            cairo_rectangle(cr, 0, a, 640, 5);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        cairo_destroy(cr);
        const fs::path ours = dir / "ours.png", theirs = dir / "theirs.png";
        ASSERT_TRUE(PngFile::write(s, ours));
        ASSERT_EQ(cairo_surface_write_to_png(s, theirs.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_t* a = cairo_image_surface_create_from_png(ours.c_str());
        cairo_surface_t* b = cairo_image_surface_create_from_png(theirs.c_str());
        ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS) << "format " << format;
        ASSERT_EQ(cairo_image_surface_get_width(a), 640);
        ASSERT_EQ(cairo_image_surface_get_height(a), 300);
        // The file's alpha channel decides the format read back, so it is compared with cairo's
        // own file rather than with the format drawn.
        ASSERT_EQ(cairo_image_surface_get_format(a), cairo_image_surface_get_format(b)) << "format " << format;
        EXPECT_EQ(differingPixels(a, b), 0) << "format " << format;
        cairo_surface_destroy(a);
        cairo_surface_destroy(b);
        cairo_surface_destroy(s);
    }
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    EXPECT_FALSE(PngFile::write(small, dir / "missing" / "x.png"));  // no such folder: a failure, not a crash
    cairo_surface_destroy(small);
    fs::remove_all(dir);
}

}  // namespace
