#pragma once

#include <cstddef>

#include "engine/Behaviour.h"
#include "engine/Vec2.h"
#include "engine/WorldEpoch.h"

namespace engine {

class Physics2D;

// A 2-D shape in the object's x-y plane that the 2-D casts find while it is enabled on an active
// object. Position, rotation about z and scale come from the object's transform; the shape's own
// numbers (offset, size, radius) are in the object's local units. A trigger is found only by casts
// that take triggers (see Physics2D).
class Collider2D : public Behaviour {
public:
    enum class Shape { Box, Circle };

    Shape GetShape() const { return _shape; }
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger) {
        _isTrigger = trigger;
        detail::WorldChanged();
    }
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) {
        _offset = offset;
        detail::WorldChanged();
    }

protected:
    explicit Collider2D(Shape shape) : _shape(shape) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;

    Shape _shape;
    bool _isTrigger = false;
    bool _registered = false;
    Vec2 _offset;
    std::size_t _index = 0;
};

}  // namespace engine
