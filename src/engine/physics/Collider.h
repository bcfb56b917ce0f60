#pragma once

#include <cstddef>

#include "engine/Behaviour.h"
#include "engine/Vec3.h"
#include "engine/WorldEpoch.h"

namespace engine {

class Physics;

// A 3-D shape that the 3-D casts find while it is enabled on an active object, placed, turned and
// scaled by the object's transform; centre, size and radius are in the object's local units.
class Collider : public Behaviour {
public:
    enum class Shape { Box, Sphere };

    Shape GetShape() const { return _shape; }
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) {
        _isTrigger = trigger;
        detail::WorldChanged();
    }
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) {
        _center = center;
        detail::WorldChanged();
    }

protected:
    explicit Collider(Shape shape) : _shape(shape) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    Shape _shape;
    bool _isTrigger = false;
    bool _registered = false;
    Vec3 _center;
    std::size_t _index = 0;
};

}  // namespace engine
