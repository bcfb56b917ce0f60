#pragma once

#include "engine/Vec3.h"

namespace engine {

// Unit quaternion for rotations. Euler angles are in degrees: x pitch, y yaw, z roll, applied
// roll first, then pitch, then yaw (so yaw is about the world's up axis).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float pitch, float yaw, float roll);
    static Quaternion Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation of angleDegrees about axis (need not be normalised; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDegrees, Vec3 axis);
    // Rotation whose forward (+z) looks along forward with its up as close to up as possible.
    static Quaternion LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static bool Approximately(Quaternion a, Quaternion b, float toleranceDegrees = 1e-3f) {
        return Angle(a, b) <= toleranceDegrees;
    }

    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    // Composition: (a * b) applies b first, then a.
    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates a vector.
    constexpr Vec3 operator*(Vec3 v) const {
        // v + 2w(q x v) + 2 q x (q x v)
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
    }
    // Exact comparison; use Approximately for tolerance.
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
