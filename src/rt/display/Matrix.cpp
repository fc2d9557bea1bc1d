/*
 * Implements the composing, inverting and bounding operations of the affine matrix. scale and
 * rotate build a small matrix and go through concat, so they act after the transform already held,
 * whereas createBox overwrites all six fields.
 */
#include "rt/display/Matrix.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::rt {

void Matrix::concat(const Matrix& m) {
    // Built in a temporary because each field needs the old values, and m may be this same matrix.
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
}

bool Matrix::invert() {
    double det = determinant();
    if (det == 0 || !std::isfinite(det)) return false;
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Maps the old translation through the inverted linear part: scale 2 with tx = 10 inverts to
    // scale 0.5 with tx = -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
    return true;
}

Matrix Matrix::inverted() const {
    Matrix m = *this;
    if (!m.invert()) return Matrix();
    return m;
}

void Matrix::scale(double sx, double sy) {
    Matrix s(sx, 0, 0, sy, 0, 0);
    concat(s);
}

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::createBox(double sx, double sy, double radians, double dx, double dy) {
    double cs = std::cos(radians), sn = std::sin(radians);
    a = sx * cs;
    b = sx * sn;
    c = -sy * sn;
    d = sy * cs;
    tx = dx;
    ty = dy;
}

Rect Matrix::transformRect(const Rect& r) const {
    // All four corners are needed: a 10 by 4 box at the origin, rotated by 90 degrees, spans x
    // from -4 to 0.
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

}  // namespace velmora::rt
