#pragma once

#include "engine/core/Types.h"

namespace reef {

/// A 2D affine transform: | a c tx |
///                        | b d ty |
/// applied to column vectors, so (A * B) applies B first.
struct Mat3 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Mat3 identity() { return {}; }
    static Mat3 translation(float x, float y);
    static Mat3 scaling(float sx, float sy);
    /// Counter-clockwise rotation by `radians`.
    static Mat3 rotation(float radians);

    Mat3 operator*(const Mat3& o) const;
    Vec2 transformPoint(const Vec2& p) const;
    Vec2 transformVector(const Vec2& v) const;
    /// The inverse; a degenerate transform (scale 0) inverts to the identity translation-free map
    /// rather than producing infinities.
    Mat3 inverse() const;
    float determinant() const { return a * d - b * c; }
    bool operator==(const Mat3& o) const;
};

}  // namespace reef
