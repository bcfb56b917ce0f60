#pragma once

#include <cmath>

#include "engine/physics/Collider.h"

namespace engine {

// The radius scales with the largest of the object's scale axes.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    explicit SphereCollider(float radius) : Collider(Shape::Sphere) { SetRadius(radius); }

    float Radius() const { return _radius; }
    // Negative or non-finite radii count as 0.
    void SetRadius(float radius) {
        _radius = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
        detail::WorldChanged();
    }

private:
    float _radius = 0.5f;
};

}  // namespace engine
