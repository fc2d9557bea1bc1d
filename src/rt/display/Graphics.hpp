#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "rt/display/Rect.hpp"

namespace velmora::rt {

// A recorded list of vector drawing commands: filled rectangles, rounded rectangles, ellipses
// and polylines, with optional outlines. Colours are 0xRRGGBB with a separate alpha.
class Graphics {
public:
    // onChange is called after every change (the owning shape invalidates itself).
    explicit Graphics(std::function<void()> onChange = {});

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1.0);
    void endFill();
    // thickness <= 0 (or NaN) turns outlines off.
    void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1.0);
    void drawRect(double x, double y, double w, double h);
    // ellipseWidth/ellipseHeight: size of the corner ellipse (height defaults to width).
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = -1);
    void drawEllipse(double x, double y, double w, double h);
    void drawCircle(double cx, double cy, double radius);
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    // A filled rectangle without outline: local bounds, colour (0xRRGGBB) and opacity.
    struct RectFill {
        Rect rect;
        std::uint32_t rgb = 0;
        double alpha = 1;
    };
    // The drawing as rectangle fills in drawing order when it holds nothing else (items that draw
    // nothing are left out); false when it has another kind of item or an outline.
    bool asRectFills(std::vector<RectFill>& out) const;

    // The drawing as separate parts in drawing order: each item's fill, then its outline (parts
    // that draw nothing are left out); drawing each part in turn draws what draw() does.
    std::size_t partCount() const;
    void drawPart(cairo_t* cr, std::size_t part, double alpha) const;
    // The colour (0xRRGGBB) and opacity a part is drawn with, before the shape's own opacity.
    void partColour(std::size_t part, std::uint32_t& rgb, double& alpha) const;

    bool empty() const { return m_items.empty(); }
    Rect bounds() const;
    // Everything drawing may touch: bounds() with room for mitred outline corners.
    Rect paintBounds() const;
    // True when the point is inside a filled area or within half a line width of an outline.
    bool hitTest(double x, double y) const;
    void draw(cairo_t* cr, double alpha) const;

private:
    enum class Kind { Rect, RoundRect, Ellipse, Path };
    struct Style {
        bool fill = false;
        std::uint32_t fillColor = 0;
        double fillAlpha = 1;
        double lineWidth = 0;
        std::uint32_t lineColor = 0;
        double lineAlpha = 1;
    };
    struct Item {
        Kind kind;
        Style style;
        double x = 0, y = 0, w = 0, h = 0, ew = 0, eh = 0;
        std::vector<double> points;  // Path: x0 y0 x1 y1 ...
    };
    void add(Item item);
    void changed();
    void addPathPoint(double x, double y, bool start);
    static void tracePath(cairo_t* cr, const Item& item);
    static bool fills(const Item& item);
    static bool strokes(const Item& item);

    Style m_style;
    std::vector<Item> m_items;
    bool m_pathOpen = false;
    std::function<void()> m_onChange;
};

}  // namespace velmora::rt
