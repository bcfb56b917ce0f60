#pragma once

#include "engine/Vec3.h"

namespace engine {

// A half-line from origin along a unit direction (a zero direction stays zero).
struct Ray {
    Vec3 origin;
    Vec3 direction;

    constexpr Ray() = default;
    Ray(Vec3 from, Vec3 towards) : origin(from), direction(towards.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
