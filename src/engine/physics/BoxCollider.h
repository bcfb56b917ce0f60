#pragma once

#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(Vec3 size) : Collider(Shape::Box) { SetSize(size); }

    // In the object's local units (what a hit on it reports as the box size).
    Vec3 Size() const { return _size; }
    // Negative or non-finite extents count as 0.
    void SetSize(Vec3 size) {
        _size = {Clean(size.x), Clean(size.y), Clean(size.z)};
        detail::WorldChanged();
    }

private:
    static float Clean(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

    Vec3 _size = Vec3::One();
};

}  // namespace engine
