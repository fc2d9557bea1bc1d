/*
 * Value type of two doubles whose arithmetic returns new points and leaves both operands
 * unchanged.
 */
#pragma once
#include <cmath>

namespace velmora::rt {

// A 2D point (also used as a vector).
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::hypot(x, y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    static double distance(const Point& p, const Point& q) { return std::hypot(p.x - q.x, p.y - q.y); }
    // Compares both doubles exactly, so points that differ only by rounding are unequal.
    bool operator==(const Point&) const = default;
};

}  // namespace velmora::rt
