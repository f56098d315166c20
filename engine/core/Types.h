/*
 * Defines the small value types for points, sizes, rectangles and colours that the engine passes
 * around. They are plain data with mostly constexpr operations and own nothing. Colours come as
 * bytes or as floats from 0 to 1; widening from three bytes to four is implicit, while going
 * between bytes and floats must be written out. Float comparisons are exact, with no tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace reef {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero; it is not checked, and the result would be infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Two results that are equal on paper may differ in their last bit and compare unequal, so
    // compare a distance with a tolerance for computed positions.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: a point is within 5 units if distanceSquared is
    // at most 25.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when the other vector lies counter-clockwise from this one, with y up: (1, 0) cross
    // (0, 1) is 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    /// Zero stays zero: a shot with no direction must not turn into NaNs.
    Vec2 getNormalized() const {
        // For example (3, 4) has length 5 and becomes (0.6, 0.8).
        float len = length();
        return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
    }
    void normalize() { *this = getNormalized(); }
    /// Angle from +x in radians, counter-clockwise.
    float getAngle() const { return std::atan2(y, x); }
    /// Signed angle from this vector to `o`, radians.
    float getAngle(const Vec2& o) const { return std::atan2(cross(o), dot(o)); }
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const;

    // Only declared here, because a struct is incomplete inside its own body; the inline constexpr
    // definitions follow the struct. The other types below do the same.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

// Moves the pivot to the origin, turns counter-clockwise (y up) and moves back. Turning (2, 1) by
// a quarter turn about (1, 1) takes the offset (1, 0) to (0, 1), giving (1, 2).
inline Vec2 Vec2::rotateByAngle(const Vec2& pivot, float radians) const {
    Vec2 d = *this - pivot;
    float c = std::cos(radians);
    float s = std::sin(radians);
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};

// Kept apart from Vec2 with no conversion between them, so the compiler rejects a Size variable
// passed as a point.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

// The origin is the corner with the smallest coordinates, provided the size is not negative;
// nothing here normalises it. Which edge getMinY means depends on the user: in a sprite frame,
// measured from the top-left, it is the top.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        // Looks for a gap on either axis and negates the answer. Touching edges leave no gap: a
        // rectangle from x = 0 to 10 intersects one that starts at x = 10 if their y ranges also
        // meet.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    constexpr bool equals(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator==(const Rect& o) const { return equals(o); }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B ORANGE;
    static const Color3B MAGENTA;
    static const Color3B GRAY;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

// Color4B and Color4F each have a constructor taking the other, so one of them has to be announced
// first.
struct Color4F;

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa)
        : r(pr), g(pg), b(pb), a(pa) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes opaque
    // unless an alpha is given.
    constexpr Color4B(const Color3B& c, uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    // Explicit because it rounds and clamps; defined below, once Color4F is complete.
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    static const Color4B TRANSPARENT_BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};

struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Maps 0 to 0 and 255 to 1, so 51 becomes 0.2. Converting back rounds to the same byte.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // The alpha is already a fraction and is not divided by 255: pass 0.5 for half, not 128.
    constexpr explicit Color4F(const Color3B& c, float pa = 1.0f)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(pa) {}
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    static const Color4F WHITE;
    static const Color4F BLACK;
};

inline constexpr Color4F Color4F::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color4F Color4F::BLACK{0.0f, 0.0f, 0.0f, 1.0f};

namespace detail {
inline uint8_t unitToByte(float v) {
    // Clamps before scaling, because 1.2 would become 306, which does not fit in a byte and would
    // wrap to 50. In range, the result is rounded to the nearest byte, so 0.5 gives 128.
    float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}
}  // namespace detail

inline Color4B::Color4B(const Color4F& c)
    : r(detail::unitToByte(c.r)),
      g(detail::unitToByte(c.g)),
      b(detail::unitToByte(c.b)),
      a(detail::unitToByte(c.a)) {}

/// Degrees to radians and back, for rotations given in degrees.
inline constexpr float degreesToRadians(float deg) {
    // The factor is pi / 180, so 90 degrees become about 1.5708.
    return deg * 0.01745329251994329577f;
}
inline constexpr float radiansToDegrees(float rad) {
    // The factor is 180 / pi, the inverse of the one above; a round trip is exact only up to float
    // rounding.
    return rad * 57.29577951308232f;
}

}  // namespace reef
