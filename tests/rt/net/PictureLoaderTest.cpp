/*
 * Loads pictures through a polled, event-driven loader and checks how each load ends: one complete
 * event with a decoded bitmap, or one ioError event with no bitmap. The good picture is drawn and
 * encoded in memory with cairo and served by a local HTTP server, so its size and colour are known
 * exactly. The tests add their listeners, call load(), and then poll the network until an event
 * arrives or enough polls have passed.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/display/BitmapData.hpp"
#include "rt/net/PictureLoader.hpp"
#include "rt/net/TestServer.hpp"

using namespace velmora;
using test::get;
using test::pollUntil;

namespace {

// The colour is 0xAARRGGBB and cairo wants fractions, so 0xFF00FF00 is split into red 0, green 1,
// blue 0 and alpha 1.
std::string pngOf(int w, int h, std::uint32_t argb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0,
                          (argb >> 24) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo may hand over the PNG in several pieces, so each one is appended to the string
            // behind the closure pointer.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    cairo_surface_destroy(s);
    return out;
}

TEST(PictureLoader, DownloadsAndDecodesOrReportsAnError) {
    const std::string png = pngOf(3, 2, 0xFF00FF00);
    test::TestServer server([&](httplib::Server& s) {
        s.Get("/pic.png", [&](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
        s.Get("/text.png", [](const httplib::Request&, httplib::Response& r) { r.set_content("not png", "image/png"); });
    });
    struct Case {
        std::string path;
        bool ok;
    };
    for (const Case& c : {Case{"/pic.png", true}, Case{"/text.png", false}, Case{"/absent.png", false}}) {
        // A new loader and event list for each case, so an earlier result cannot satisfy a later
        // check.
        rt::PictureLoader loader;
        std::vector<std::string> events;
        for (const char* t : {rt::Event::COMPLETE, rt::IOErrorEvent::IO_ERROR})
            loader.addEventListener(t, [&](rt::Event& e) { events.push_back(e.type()); });
        loader.load(get(server.url(c.path)));
        ASSERT_TRUE(pollUntil([&] { return !events.empty(); })) << c.path;
        EXPECT_EQ(events, (std::vector<std::string>{c.ok ? "complete" : "ioError"})) << c.path;
        if (c.ok) {
            ASSERT_TRUE(loader.bitmapData());
            EXPECT_EQ(loader.bitmapData()->width(), 3);
            EXPECT_EQ(loader.bitmapData()->height(), 2);
            EXPECT_EQ(loader.bitmapData()->getPixel32(1, 1), 0xFF00FF00u);
        } else {
            EXPECT_FALSE(loader.bitmapData());
        }
    }
}

TEST(PictureLoader, CloseDeliversNothing) {
    rt::PictureLoader loader;
    int events = 0;
    for (const char* t : {rt::Event::COMPLETE, rt::IOErrorEvent::IO_ERROR})
        loader.addEventListener(t, [&](rt::Event&) { ++events; });
    loader.load(get("config.xml"));
    // Closed before the first poll: even a load of a local file must then stay silent through the
    // polls that follow.
    loader.close();
    for (int i = 0; i < 5; ++i) rt::net::pollNetwork();
    EXPECT_EQ(events, 0);
}

}  // namespace
