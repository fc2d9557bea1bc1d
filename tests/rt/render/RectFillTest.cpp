#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "RenderTestUtil.hpp"
#include "rt/display/Shape.hpp"
#include "rt/render/Renderer.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;

namespace {

cairo_surface_t* background() { return everyOpacity(256, 64, 7); }

// Rectangle fills on whole pixels are drawn without cairo: over every destination value, for
// colours and opacities (the fill's and the shape's) across the range, inside a clip that cuts
// them, each pixel must be the one cairo's own fill gives.
TEST(RectFill, SameAsCairoForEveryColourOpacityAndDestination) {
    const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0x1D1B3A, 0xF2C14E, 0x7F8081, 0x010203, 0xFE00FF};
    const double fillAlphas[] = {0.002, 0.1, 0.33, 0.5, 0.55, 0.6, 0.92, 0.998, 1.0};
    const double shapeAlphas[] = {1.0, 0.7, 0.25};
    cairo_surface_t* under = background();
    for (std::uint32_t colour : colours)
        for (double fillAlpha : fillAlphas)
            for (double shapeAlpha : shapeAlphas) {
                auto shape = std::make_shared<Shape>();
                shape->graphics().beginFill(colour, fillAlpha);
                shape->graphics().drawRect(0, 0, 240, 50);
                shape->graphics().drawRect(30, 10, -20, 60);  // drawn from its other corner, over the first
                shape->graphics().beginFill(colour ^ 0x808080, fillAlpha);
                shape->graphics().drawRoundRect(100, 20, 90, 30, 0);  // no corners: a rectangle
                shape->setX(6);
                shape->setY(4);
                shape->setAlpha(shapeAlpha);
                const Rect clip(3, 2, 240, 50);

                cairo_surface_t* expected = pixel::copySurface(under);
                cairo_t* cr = cairo_create(expected);
                cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
                cairo_clip(cr);
                cairo_translate(cr, 6, 4);
                shape->graphics().draw(cr, shapeAlpha);
                cairo_destroy(cr);

                cairo_surface_t* drawn = pixel::copySurface(under);
                cr = cairo_create(drawn);
                Renderer::drawTree(cr, *shape, Matrix(), 1.0, nullptr, clip);
                cairo_destroy(cr);
                EXPECT_EQ(differingPixels(drawn, expected), 0)
                    << std::hex << colour << std::dec << " fill " << fillAlpha << " shape " << shapeAlpha;
                cairo_surface_destroy(drawn);
                cairo_surface_destroy(expected);
            }
    cairo_surface_destroy(under);
}

// What is not a whole-pixel rectangle fill keeps cairo's drawing: an outline, a fractional edge
// or place, a rounded corner, an ellipse. Each is drawn beside a plain rectangle in the same
// shape, and must come out as cairo draws it.
TEST(RectFill, OtherDrawingIsLeftToCairo) {
    struct Case {
        const char* name;
        void (*add)(Graphics&);
        double x;
    };
    const Case cases[] = {
        {"outline", [](Graphics& g) { g.lineStyle(2, 0xFF0000, 0.8), g.drawRect(10, 10, 40, 20); }, 6},
        {"fractionalEdge", [](Graphics& g) { g.drawRect(10.5, 10, 40, 20.25); }, 6},
        {"fractionalPlace", [](Graphics& g) { g.drawRect(10, 10, 40, 20); }, 6.5},
        {"roundCorners", [](Graphics& g) { g.drawRoundRect(10, 10, 40, 20, 8); }, 6},
        {"ellipse", [](Graphics& g) { g.drawEllipse(10, 10, 40, 20); }, 6},
    };
    cairo_surface_t* under = background();
    for (const Case& c : cases) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0x3080F0, 0.6);
        shape->graphics().drawRect(60, 0, 100, 40);
        c.add(shape->graphics());
        shape->setX(c.x);
        shape->setY(3);
        cairo_surface_t* expected = pixel::copySurface(under);
        cairo_t* cr = cairo_create(expected);
        cairo_translate(cr, c.x, 3);
        shape->graphics().draw(cr, 1.0);
        cairo_destroy(cr);
        cairo_surface_t* drawn = pixel::copySurface(under);
        cr = cairo_create(drawn);
        Renderer::drawTree(cr, *shape, Matrix());
        cairo_destroy(cr);
        EXPECT_EQ(differingPixels(drawn, expected), 0) << c.name;
        cairo_surface_destroy(drawn);
        cairo_surface_destroy(expected);
    }
    cairo_surface_destroy(under);
}

}  // namespace
