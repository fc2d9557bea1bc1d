#pragma once
#include "rt/display/Point.hpp"
#include "rt/display/Rect.hpp"

namespace velmora::rt {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // Appends m: the result applies this transform first, then m.
    void concat(const Matrix& m);
    // Inverts in place; returns false (and leaves the matrix unchanged) when it is singular.
    [[nodiscard]] bool invert();
    Matrix inverted() const;  // identity for a singular matrix
    void translate(double dx, double dy) { tx += dx, ty += dy; }
    void scale(double sx, double sy);  // appends a scale
    void rotate(double radians);       // appends a rotation
    // Builds scale, then rotation, then translation.
    void createBox(double sx, double sy, double radians = 0, double dx = 0, double dy = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Axis-aligned bounds of the transformed rectangle (its four corners).
    Rect transformRect(const Rect& r) const;
    double determinant() const { return a * d - b * c; }
    bool operator==(const Matrix&) const = default;

    // first then second.
    static Matrix multiply(const Matrix& first, const Matrix& second) {
        Matrix m = first;
        m.concat(second);
        return m;
    }
};

}  // namespace velmora::rt
