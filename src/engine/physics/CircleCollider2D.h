#pragma once

#include <cmath>

#include "engine/physics/Collider2D.h"

namespace engine {

// The radius scales with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    explicit CircleCollider2D(float radius) : Collider2D(Shape::Circle) { SetRadius(radius); }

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
