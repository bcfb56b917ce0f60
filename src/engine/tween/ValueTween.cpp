/*
 * Blends two rotations for ValueTween, by spherical interpolation with t free to leave 0..1.
 */
#include "engine/tween/ValueTween.h"

#include <cmath>

namespace engine::tween::detail {

// The engine's Slerp clamps t; a rotation with an overshooting curve must swing past its end.
Quaternion Interpolate(Quaternion from, Quaternion to, float t) {
    if (t == 1.0f) return to;
    if (t == 0.0f) return from;
    float d = Quaternion::Dot(from, to);
    // A quaternion and its negation are the same rotation; flipping one when the dot product is
    // negative takes the shorter arc.
    if (d < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        d = -d;
    }
    // Nearly equal rotations make sinTheta approach 0, so they are blended linearly to avoid
    // dividing by it.
    if (d > 0.9995f) {
        return Quaternion{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                          from.w + (to.w - from.w) * t}
            .Normalized();
    }
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    const float a = std::sin((1.0f - t) * theta) / sinTheta;
    const float b = std::sin(t * theta) / sinTheta;
    return Quaternion{from.x * a + to.x * b, from.y * a + to.y * b, from.z * a + to.z * b, from.w * a + to.w * b}
        .Normalized();
}

}  // namespace engine::tween::detail
