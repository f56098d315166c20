/*
 * Builds, combines, applies and inverts 2D affine transforms. A default Mat3 is the identity, so
 * the factories set only the fields that differ.
 */
#include "engine/core/Mat3.h"

#include <cmath>

namespace reef {

Mat3 Mat3::translation(float x, float y) {
    Mat3 m;
    m.tx = x;
    m.ty = y;
    return m;
}

Mat3 Mat3::scaling(float sx, float sy) {
    Mat3 m;
    m.a = sx;
    m.d = sy;
    return m;
}

Mat3 Mat3::rotation(float radians) {
    Mat3 m;
    float c = std::cos(radians);
    float s = std::sin(radians);
    m.a = c;
    m.b = s;
    m.c = -s;
    m.d = c;
    return m;
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    // The right-hand translation passes through this matrix before its own is added: scale 2 with
    // tx 5, times a translation of 3, gives 11.
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

Vec2 Mat3::transformPoint(const Vec2& p) const {
    return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
}

Vec2 Mat3::transformVector(const Vec2& v) const {
    // Leaves out tx and ty, since a direction or distance does not change when the space is moved.
    return Vec2(a * v.x + c * v.y, b * v.x + d * v.y);
}

Mat3 Mat3::inverse() const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) {
        // A node scaled to nothing has no inverse; answer with its translation undone only.
        return translation(-tx, -ty);
    }
    float inv = 1.0f / det;
    Mat3 m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // The translation is undone in the inverted axes: scale 2 with tx 6 gives (0 - 2 * 6) / 4 =
    // -3.
    m.tx = (c * ty - d * tx) * inv;
    m.ty = (b * tx - a * ty) * inv;
    return m;
}

bool Mat3::operator==(const Mat3& o) const {
    // Compares exactly, without a tolerance for rounding.
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
}

}  // namespace reef
