/*
 * Holds a 2-D box's local size, cleaned on entry so that both extents stay finite and
 * non-negative, and reports each size change so that cached shapes are worked out afresh.
 */
#pragma once

#include <cmath>

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    explicit BoxCollider2D(Vec2 size) : Collider2D(Shape::Box) { SetSize(size); }

    Vec2 Size() const { return _size; }
    // Negative or non-finite extents count as 0.
    void SetSize(Vec2 size) {
        _size = {Clean(size.x), Clean(size.y)};
        detail::WorldChanged();
    }

private:
    static float Clean(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

    Vec2 _size = Vec2::One();
};

}  // namespace engine
