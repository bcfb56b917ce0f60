/*
 * A two-component float vector passed by value, with arithmetic and the usual length, blend and
 * step helpers. Functions that need a square root are not constexpr.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked for here, so Normalized and MoveTowards test the length before dividing.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison; use Approximately for tolerance.
    constexpr bool operator==(const Vec2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float m = Magnitude();
        // Vectors no longer than 1e-6 give zero, as their direction would be mostly rounding
        // noise.
        return m > 1e-6f ? *this / m : Zero();
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        // Holds t to 0..1, so the result stays between a and b: from 2 to 10 at 0.25 gives 4.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Steps along the straight line without passing the target: from (0, 0) to (3, 4) by 2 gives
    // (1.2, 1.6). A negative step moves away from it.
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
        Vec2 d = target - current;
        float dist = d.Magnitude();
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + d / dist * maxDistanceDelta;
    }
    static bool Approximately(Vec2 a, Vec2 b, float tolerance = 1e-5f) {
        // Comparing squares avoids the root; the tolerance is a distance, not a limit per axis.
        return (a - b).SqrMagnitude() <= tolerance * tolerance;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

}  // namespace engine
