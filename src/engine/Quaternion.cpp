#include "engine/Quaternion.h"

#include <cmath>

#include "engine/Maths.h"

namespace engine {

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

Quaternion FromAxes(Vec3 right, Vec3 up, Vec3 forward) {
    // Columns of the rotation matrix are the rotated axes.
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    Quaternion qx = AngleAxis(pitch, Vec3::Right());
    Quaternion qy = AngleAxis(yaw, Vec3::Up());
    Quaternion qz = AngleAxis(roll, Vec3::Forward());
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    float half = angleDegrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Forward parallel to up: any right axis will do; pick one perpendicular to forward.
        r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::Up() : Vec3::Right(), f).Normalized();
    }
    Vec3 u = Vec3::Cross(f, r);
    return FromAxes(r, u, f);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays exact for small angles, where acos of a dot does not.
    Quaternion r = a.Inverse() * b;
    float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

Vec3 Quaternion::EulerAngles() const {
    float m02 = 2.0f * (x * z + w * y);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    float m12 = 2.0f * (y * z - w * x);
    float m10 = 2.0f * (x * y + w * z);
    float m11 = 1.0f - 2.0f * (x * x + z * z);
    float m00 = 1.0f - 2.0f * (y * y + z * z);
    float m20 = 2.0f * (x * z - w * y);
    // cos(pitch) from two entries: asin of -m12 loses precision near straight up or down.
    float cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    float pitch = std::atan2(-m12, cosPitch);
    float yaw;
    float roll;
    if (cosPitch > 1e-5f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Straight up or down: yaw and roll share an axis; put it all in yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {Wrap360(pitch * kRad2Deg), Wrap360(yaw * kRad2Deg), Wrap360(roll * kRad2Deg)};
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

}  // namespace engine
