#pragma once
#include <algorithm>

#include "rt/display/Point.hpp"

namespace velmora::rt {

// An axis-aligned rectangle: origin (x, y) and size. Width/height <= 0 means empty.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rect() = default;
    Rect(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Half-open on the right and bottom edges.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }

    // Smallest rectangle holding both; an empty operand is ignored.
    Rect unionWith(const Rect& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    // Overlap of both; empty (all zero) when they do not overlap.
    Rect intersection(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool intersects(const Rect& o) const { return !intersection(o).isEmpty(); }
    Rect inflated(double dx, double dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace velmora::rt
