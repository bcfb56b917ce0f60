/*
 * Moves a non-kinematic body on each FixedUpdate by its velocity, after adding the device's scaled
 * gravity, and keeps non-finite velocities and scales out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/physics/Registry.h"

namespace engine {

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) {
        GetDevice().Log().Warning("A velocity that is not finite is refused on \"" + Name() + "\"");
        return;
    }
    _velocity = velocity;
}

void Rigidbody::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) {
        GetDevice().Log().Warning("A gravity scale that is not finite is refused on \"" + Name() + "\"");
        return;
    }
    _gravityScale = scale;
}

void Rigidbody::FixedUpdate() {
    if (_isKinematic) return;
    Device& device = GetDevice();
    const float dt = device.Time().DeltaTime();
    // Velocity changes before position: from rest with gravity -9.81, scale 1 and dt 0.02, it
    // becomes -0.1962 and the body drops 0.003924 in that same step.
    if (_useGravity) _velocity += physics::Registry::Of(device).gravity * (_gravityScale * dt);
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + _velocity * dt);
}

}  // namespace engine
