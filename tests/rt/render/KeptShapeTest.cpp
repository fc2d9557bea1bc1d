#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "RenderTestUtil.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/display/Stage.hpp"
#include "rt/render/Renderer.hpp"

using namespace velmora::rt;
using namespace velmora::rt::testutil;

namespace {

cairo_surface_t* background() { return everyOpacity(256, 96, 11); }

struct ShapeCase {
    const char* name;
    std::function<void(Graphics&)> draw;
};

// Fills with outlines over them, of every kind of item, faded and opaque.
const ShapeCase kShapes[] = {
    {"dot",
     [](Graphics& g) {
         g.beginFill(0x1D1B3A, 0.6), g.lineStyle(2, 0xFFFFFF, 0.8), g.drawEllipse(5, 3, 14, 14);
         g.beginFill(0xF2C14E), g.lineStyle(2, 0xA8761B), g.drawEllipse(23, 1, 18, 18);
     }},
    {"roundedBox", [](Graphics& g) { g.beginFill(0x3080F0, 0.8), g.lineStyle(3, 0x102030), g.drawRoundRect(2, 2, 90, 40, 16); }},
    {"star",
     [](Graphics& g) {
         g.beginFill(0xFFFFFF), g.lineStyle(3, 0x000000, 0.5);
         g.moveTo(30, 0), g.lineTo(60, 55), g.lineTo(0, 55), g.lineTo(30, 0);
     }},
    {"outlinesOnly", [](Graphics& g) { g.lineStyle(1.5, 0xE04040, 0.9), g.drawRect(4.5, 4.5, 50, 30), g.drawCircle(40, 30, 20); }},
    {"nearlyOpaque", [](Graphics& g) { g.beginFill(0x20A060, 0.998), g.lineStyle(4, 0xF0F0F0, 0.997), g.drawEllipse(3, 5, 50, 30); }},
    {"overlappingFills",
     [](Graphics& g) {
         g.beginFill(0x40C040, 0.5), g.drawEllipse(0, 0, 60, 40);
         g.beginFill(0xC040C0, 0.7), g.drawEllipse(20, 10, 60, 40);
     }},
};

// A shape that stays in place under the same target area is drawn from what its parts lay
// over the target from its second frame on: for each kind of drawing, at whole and fractional
// places, turned, and faded, inside areas that cut it in different ways, over every destination
// opacity, the pixels must be cairo's own drawing of the shape in that area to the last bit.
TEST(KeptShape, SameAsCairoDrawingTheShapeInTheSameArea) {
    struct Place {
        double x, y, rotation, alpha;
    };
    const Place places[] = {{10, 8, 0, 1}, {70.5, 20.25, 0, 1}, {120, 30, 25, 1}, {30, 12, 0, 0.45}};
    // Each frame draws into another area that cuts the shape the same way (or not at all).
    struct Areas {
        Rect frames[3];
    };
    const Areas areas[] = {
        {{Rect(0, 0, 256, 96), Rect(0, 0, 250, 96), Rect(0, 2, 256, 94)}},
        {{Rect(20, 10, 40, 30), Rect(20, 10, 40, 30), Rect(20, 10, 40, 30)}},
        {{Rect(0, 25, 256, 14), Rect(0, 25, 256, 14), Rect(0, 25, 256, 14)}},
        {{Rect(41, 0, 100, 96), Rect(41, 0, 215, 96), Rect(41, 0, 100, 96)}},
        {{Rect(0, 0, 256, 40), Rect(0, 0, 256, 40), Rect(0, 1, 256, 39)}},  // the last frame cuts it another way
    };
    cairo_surface_t* under = background();
    for (const ShapeCase& c : kShapes)
        for (const Place& p : places)
            for (const Areas& a : areas) {
                auto shape = std::make_shared<Shape>();
                c.draw(shape->graphics());
                shape->setX(p.x);
                shape->setY(p.y);
                shape->setRotation(p.rotation);
                shape->setAlpha(p.alpha);
                for (int frame = 0; frame < 3; ++frame) {
                    const Rect& area = a.frames[frame];
                    cairo_surface_t* expected = pixel::copySurface(under);
                    cairo_t* cr = cairo_create(expected);
                    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
                    cairo_clip(cr);
                    const Matrix m = shape->matrix();
                    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
                    cairo_set_matrix(cr, &cm);
                    shape->graphics().draw(cr, p.alpha);
                    cairo_destroy(cr);

                    cairo_surface_t* drawn = pixel::copySurface(under);
                    cr = cairo_create(drawn);
                    Renderer::drawTree(cr, *shape, Matrix(), 1.0, nullptr, area);
                    cairo_destroy(cr);
                    EXPECT_EQ(differingPixels(drawn, expected), 0) << c.name << " at " << p.x << "," << p.y << " in "
                                                                   << area.x << "," << area.y << " frame " << frame;
                    cairo_surface_destroy(drawn);
                    cairo_surface_destroy(expected);
                }
            }
    cairo_surface_destroy(under);
}

// A kept shape follows every change of its drawing, place and opacity, and a partial frame over
// it matches a whole one.
TEST(KeptShape, ChangesAreSeenAndPartialFramesMatchWholeOnes) {
    const std::function<void(Shape&, int)> changes[] = {
        [](Shape& s, int i) { s.graphics().drawCircle(20 + 5 * i, 20, 6); },
        [](Shape& s, int i) { s.setX(100 + 3.5 * i); },
        [](Shape& s, int i) { s.setAlpha(1 - 0.2 * i); },
        [](Shape& s, int) { s.graphics().clear(); },
    };
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        Stage partial, whole;
        std::shared_ptr<Shape> shapes[2];
        Stage* stages[2] = {&partial, &whole};
        for (int j = 0; j < 2; ++j) {
            stages[j]->setColor(0x304050);
            stages[j]->addChild(filledRect(0, 0, 640, 960, 0x203040));
            shapes[j] = std::make_shared<Shape>();
            kShapes[0].draw(shapes[j]->graphics());
            shapes[j]->setX(100);
            shapes[j]->setY(100);
            shapes[j]->setScaleX(3);
            shapes[j]->setScaleY(3);
            stages[j]->addChild(shapes[j]);
            // Something that moves beside the shape and redraws an area cutting through it.
            stages[j]->addChild(filledRect(0, 0, 20, 20, 0xE0E040, 0.5));
        }
        Renderer incremental, full;
        for (int frame = 0; frame < 6; ++frame) {
            for (int j = 0; j < 2; ++j) {
                stages[j]->getChildAt(2)->setX(90 + 11 * frame);
                stages[j]->getChildAt(2)->setY(120);
                if (frame == 3) changes[k](*shapes[j], frame);
            }
            incremental.render(partial);
            full.invalidateAll();
            full.render(whole);
            EXPECT_EQ(differingPixels(incremental.surface(), full.surface()), 0) << "change " << k << " frame " << frame;
            cairo_surface_t* fresh = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
            cairo_t* cr = cairo_create(fresh);
            cairo_set_source_rgb(cr, 0x30 / 255.0, 0x40 / 255.0, 0x50 / 255.0);
            cairo_paint(cr);
            Renderer::drawTree(cr, whole, Matrix());
            cairo_destroy(cr);
            EXPECT_EQ(differingPixels(full.surface(), fresh), 0) << "change " << k << " frame " << frame;
            cairo_surface_destroy(fresh);
        }
    }
}

}  // namespace
