#pragma once
// The game's two-dimensional vector: two 32-bit floats, passed by value.
// Scripts see the same type with fields "x" and "y".

#include <cmath>

namespace zubo {

class Vector2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float LengthSqr() const { return x * x + y * y; }
    constexpr float Dot(const Vector2& v) const { return x * v.x + y * v.y; }
    // The perpendicular vector (-y, x).
    constexpr Vector2 PerpDot() const { return Vector2(-y, x); }
    // Normalises in place; a zero vector is not treated specially.
    Vector2& Normalize() {
        const float inverse = 1.0f / Length();
        x *= inverse;
        y *= inverse;
        return *this;
    }

    constexpr Vector2& operator+=(const Vector2& v) { x += v.x; y += v.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& v) { x -= v.x; y -= v.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return Vector2(a.x + b.x, a.y + b.y); }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y); }
constexpr Vector2 operator-(const Vector2& a) { return Vector2(-a.x, -a.y); }
constexpr Vector2 operator*(const Vector2& a, float s) { return Vector2(a.x * s, a.y * s); }
constexpr Vector2 operator*(float s, const Vector2& a) { return Vector2(a.x * s, a.y * s); }
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

}  // namespace zubo
