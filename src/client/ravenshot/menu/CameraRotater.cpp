/*
 * Turns the camera toward a point moving along Curve. Start aims straight at the point; each
 * Update then turns part of the way and advances the ratio for the next frame.
 */
#include "client/ravenshot/menu/CameraRotater.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/spline/Spline.h"

namespace {

engine::Quaternion LookAt(const engine::Transform& from, engine::Vec3 point) {
    const engine::Vec3 at = from.Position();
    return engine::Quaternion::LookRotation({point.x - at.x, point.y - at.y, point.z - at.z});
}

}  // namespace

float CameraRotater::Advance(float ratio, float speed, float dt) {
    // At speed 0.02 a round takes 50 seconds; what goes beyond 1 is dropped, not carried over.
    const float next = ratio + speed * dt;
    return next >= 1.0f ? 0.0f : next;
}

void CameraRotater::Start() {
    if (!Curve) return;
    engine::Transform& camera = GetGameObject().GetTransform();
    camera.SetRotation(LookAt(camera, Curve->PositionAtRatio(_ratio, engine::Space::World)));
}

void CameraRotater::Update() {
    if (!Curve) return;
    engine::Transform& camera = GetGameObject().GetTransform();
    const engine::Quaternion target = LookAt(camera, Curve->PositionAtRatio(_ratio, engine::Space::World));
    // Covers half the remaining angle each frame: 10 degrees become 5, then 2.5.
    camera.SetRotation(engine::Quaternion::Slerp(camera.Rotation(), target, 0.5f).Normalized());
    _ratio = Advance(_ratio, Speed, GetDevice().Time().DeltaTime());
}
