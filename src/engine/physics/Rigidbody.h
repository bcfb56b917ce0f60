#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace engine {

// A plain body moved on the fixed step: unless kinematic, gravity (Physics::Gravity times the
// gravity scale, when used) changes its velocity and the velocity moves its object's world
// position. A kinematic body is moved only by whoever sets its position; its velocity is kept but
// not applied. No collision response: kits that need one do their own.
class Rigidbody : public Behaviour {
public:
    Vec3 Velocity() const { return _velocity; }
    // Non-finite velocities are refused (logged).
    void SetVelocity(Vec3 velocity);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic) { _isKinematic = kinematic; }

protected:
    void FixedUpdate() override;

private:
    Vec3 _velocity;
    float _gravityScale = 1.0f;
    bool _useGravity = true;
    bool _isKinematic = false;
};

}  // namespace engine
