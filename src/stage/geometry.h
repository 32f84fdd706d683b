// Plain 2D value types shared by the whole runtime.
#pragma once

#include <algorithm>
#include <cmath>

namespace stage {

struct Point {
    double x = 0;
    double y = 0;
};

// Axis-aligned rectangle; w or h <= 0 means empty.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    bool contains(Point p) const { return !empty() && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
    bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    // Smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * o) applies o first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    Matrix inverted() const {
        const double det = a * d - b * c;
        if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // True when the transform is not a rotation with (possibly unequal, possibly mirrored) axis scales,
    // i.e. when the two axes are no longer perpendicular.
    bool hasSkew() const { return std::abs(a * c + b * d) > 1e-6 * (std::abs(a) + std::abs(b) + std::abs(c) + std::abs(d)); }

    // Bounding box of a transformed rectangle.
    Rect map(const Rect& r) const {
        if (r.empty()) return {};
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                            apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }

    // Position, scale (degrees of) rotation, in the order the editor applies them: scale, rotate, translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        const double r = rotationDeg * M_PI / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
};

}  // namespace stage
