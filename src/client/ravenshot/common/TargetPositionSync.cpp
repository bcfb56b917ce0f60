/*
 * Sends the object's local position and rotation as two float arrays on the owner's side; on the
 * other side it stores them as a goal that Update approaches a little each frame. A received pair
 * is accepted whole or not at all. Update stays idle until a pair has been accepted, and again
 * after the owner changes.
 */
#include "client/ravenshot/common/TargetPositionSync.h"

#include <algorithm>
#include <cmath>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/common/CameraRotationSync.h"
#include "engine/Device.h"
#include "engine/GameObject.h"

namespace {
// A target stays well inside this box; anything beyond it is not a position.
constexpr float MaxCoordinate = 100000.0f;

// Requires exactly n numbers. A NaN let through would stay in the pose, since each later blend
// starts from the current one.
bool Finite(const realtime::FloatArray& f, std::size_t n) {
    return f.size() == n &&
           std::all_of(f.begin(), f.end(), [](float c) { return std::isfinite(c) && std::fabs(c) <= MaxCoordinate; });
}
}  // namespace

void TargetPositionSync::OnSerializeView(ViewStream& stream) {
    engine::Transform& transform = GetGameObject().GetTransform();
    if (stream.IsWriting()) {
        const engine::Vec3 p = transform.LocalPosition();
        const engine::Quaternion q = transform.LocalRotation();
        stream.SendNext(realtime::FloatArray{p.x, p.y, p.z});
        stream.SendNext(realtime::FloatArray{q.x, q.y, q.z, q.w});
        return;
    }
    // Both values are taken before either is checked, so a rejected pose still leaves the stream
    // at the next component's values.
    const realtime::Value* position = stream.ReceiveNext();
    const realtime::Value* rotation = stream.ReceiveNext();
    const auto* p = position ? position->TryGet<realtime::FloatArray>() : nullptr;
    const auto* q = rotation ? rotation->TryGet<realtime::FloatArray>() : nullptr;
    if (p == nullptr || q == nullptr || !Finite(*p, 3) || !Finite(*q, 4)) {
        GetDevice().Log().Warning("target pose from the other client dropped: not a position and rotation");
        return;
    }
    const engine::Quaternion r((*q)[0], (*q)[1], (*q)[2], (*q)[3]);
    // A quaternion shorter than 0.001 gives no reliable rotation when normalized; the previous
    // goal stays in force.
    if (engine::Quaternion::Dot(r, r) < 1e-6f) return;
    _correctPosition = engine::Vec3((*p)[0], (*p)[1], (*p)[2]);
    _correctRotation = r.Normalized();
    _received = true;
}

void TargetPositionSync::Update() {
    if (!MainSceneManager::Online() || !TargetController::IsMovingTarget() || IsMine || !_received) return;
    engine::Transform& transform = GetGameObject().GetTransform();
    const float dt = GetDevice().Time().DeltaTime();
    // A frame of 0.02 s covers 10% of the remaining distance. The clamp stops a frame longer than
    // 0.2 s from overshooting the goal.
    transform.SetLocalPosition(
        engine::Vec3::Lerp(transform.LocalPosition(), _correctPosition, std::clamp(dt * 5.0f, 0.0f, 1.0f)));
    transform.SetLocalRotation(CameraRotationSync::Lerp(transform.LocalRotation(), _correctRotation, dt * 5.0f));
}
