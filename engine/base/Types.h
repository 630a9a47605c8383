/*
 * Plain value types for 2D geometry and colour, with no ownership and no shared state beyond their
 * constants. Rect is built from Vec2 and Size, and AffineTransform maps points and rectangles
 * between coordinate spaces. Colours widen from Color3B through Color4B to Color4F by converting
 * constructors. Equality compares floats exactly, with no tolerance, so computed values that
 * differ by rounding are unequal.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

using Bytes = std::vector<unsigned char>;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero s isn't checked; IEEE floats then give infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    // Lexicographic, so that points can key ordered maps.
    constexpr bool operator<(const Vec2& o) const { return x < o.x || (x == o.x && y < o.y); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Counter-clockwise rotation around pivot.
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const {
        // Example: (2, 0) around (1, 0) by a quarter turn has d = (1, 0), c = 0 and s = 1, giving
        // (1, 1) up to rounding.
        float c = std::cos(radians);
        float s = std::sin(radians);
        Vec2 d = *this - pivot;
        return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
};

// Lets the factor stand on the left as well.
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    // Maximum edges are derived, not stored. With a negative width this lies left of getMinX(),
    // and containsPoint() then rejects every point.
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        // A NaN coordinate fails these comparisons, which is how points sent through a singular
        // inverse() miss.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // True unless the rectangles are apart on some axis. The comparisons are strict, so
        // touching counts: {0, 0, 10, 10} and {10, 0, 5, 5} intersect because 10 < 10 is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The smallest rectangle covering both, gaps included: {0, 0, 1, 1} and {3, 0, 1, 1} give {0,
    // 0, 4, 1}. An empty rectangle still counts by its position, so joining with Rect::ZERO
    // stretches the result to the origin.
    Rect unionWithRect(const Rect& r) const {
        float minX = std::fmin(getMinX(), r.getMinX());
        float minY = std::fmin(getMinY(), r.getMinY());
        float maxX = std::fmax(getMaxX(), r.getMaxX());
        float maxY = std::fmax(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }

    static const Rect ZERO;
};

struct Color3B {
    // Default is white; the types with alpha also default to opaque.
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t rr, uint8_t gg, uint8_t bb) : r(rr), g(gg), b(bb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK, GRAY, RED, GREEN, BLUE;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t rr, uint8_t gg, uint8_t bb, uint8_t aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Implicit on purpose of use: a Color3B can be passed where a Color4B is expected and becomes
    // opaque.
    constexpr Color4B(const Color3B& c, uint8_t aa = 255) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK, GRAY, RED, GREEN, BLUE;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Scales 0..255 to 0..1, so 255 gives exactly 1. A Color3B doesn't convert implicitly, as that
    // would chain two user-defined conversions; Color4F(color) works.
    constexpr Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }
    static const Color4F WHITE, BLACK, GRAY, RED, GREEN, BLUE;
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    // (a, b) is where the x unit vector goes and (c, d) where the y unit vector goes; (tx, ty) is
    // added afterwards. The defaults are the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aa, float bb, float cc, float dd, float x, float y)
        : a(aa), b(bb), c(cc), d(dd), tx(x), ty(y) {}

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Axis-aligned bounds of the four transformed corners.
    Rect apply(const Rect& r) const {
        // All four corners are needed, since a rotation changes which ones are extreme. A quarter
        // turn (a = 0, b = 1, c = -1, d = 0) of {0, 0, 2, 1} yields (0, 0), (0, 2), (-1, 0) and
        // (-1, 2), so the bounds are {-1, 0, 1, 2}.
        Vec2 p1 = apply(Vec2(r.getMinX(), r.getMinY()));
        Vec2 p2 = apply(Vec2(r.getMaxX(), r.getMinY()));
        Vec2 p3 = apply(Vec2(r.getMinX(), r.getMaxY()));
        Vec2 p4 = apply(Vec2(r.getMaxX(), r.getMaxY()));
        float minX = std::fmin(std::fmin(p1.x, p2.x), std::fmin(p3.x, p4.x));
        float maxX = std::fmax(std::fmax(p1.x, p2.x), std::fmax(p3.x, p4.x));
        float minY = std::fmin(std::fmin(p1.y, p2.y), std::fmin(p3.y, p4.y));
        float maxY = std::fmax(std::fmax(p1.y, p2.y), std::fmax(p3.y, p4.y));
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // (L * R).apply(p) == L.apply(R.apply(p)): the left side is applied last.
    constexpr AffineTransform operator*(const AffineTransform& r) const {
        // The right side's translation passes through the left side's linear part. Moving by 10 in
        // x times scaling by 2 sends x = 3 to 16; in the opposite order tx becomes 2 * 10 = 20 and
        // x = 3 goes to 26.
        return {a * r.a + c * r.b,        b * r.a + d * r.b,        a * r.c + c * r.d,
                b * r.c + d * r.d,        a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
    }
    // A singular transform (a node scaled to 0) has no inverse: every point maps to NaN, so
    // hit tests through it fail instead of treating world points as local ones.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // Only an exact zero counts as singular; a tiny determinant still goes through the
        // division below.
        if (det == 0) {
            float nan = std::nanf("");
            return {nan, nan, nan, nan, nan, nan};
        }
        float inv = 1.0f / det;
        // The translation is the negated original one passed through the inverted linear part. For
        // scale 2 and tx = 10, det is 4 and inv 0.25, giving a = 0.5 and tx = (0 - 2 * 10) * 0.25
        // = -5, so 16 maps back to 3.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    constexpr bool operator==(const AffineTransform& o) const {
        // NaN equals nothing, so the inverse of a singular transform isn't even equal to itself.
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static const AffineTransform IDENTITY;
};

}  // namespace engine
