/*
 * Carries a rotation between clients as the four floats x, y, z, w and turns the camera toward it.
 * OnSerializeView either sends the local rotation or checks a received one, keeps it as the goal
 * and measures the angle to it. Update limits each frame's turn by that angle and reads the goal
 * and the angle without changing them.
 */
#include "client/ravenshot/common/CameraRotationSync.h"

#include <algorithm>
#include <cmath>

#include "client/ravenshot/app/MainSceneManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"

namespace {

// Compared with the cosine of half the angle, so rotations less than about 0.16 degrees apart
// count as equal.
constexpr float Same = 0.999999f;
constexpr float Degrees = 57.29578f;

std::optional<engine::Quaternion> ReadQuaternion(const realtime::Value* value) {
    const auto* f = value ? value->TryGet<realtime::FloatArray>() : nullptr;
    if (f == nullptr || f->size() != 4) return std::nullopt;
    for (const float c : *f) {
        if (!std::isfinite(c)) return std::nullopt;
    }
    const engine::Quaternion q((*f)[0], (*f)[1], (*f)[2], (*f)[3]);
    // A length under 0.001 gives no usable direction to normalise.
    if (engine::Quaternion::Dot(q, q) < 1e-6f) return std::nullopt;
    return q.Normalized();
}

}  // namespace

float CameraRotationSync::AngleBetween(engine::Quaternion a, engine::Quaternion b) {
    // q and -q are the same rotation, hence fabs; the cap keeps rounding from pushing acos out of
    // its domain.
    const float dot = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
    return dot > Same ? 0.0f : 2.0f * std::acos(dot) * Degrees;
}

engine::Quaternion CameraRotationSync::RotateTowards(engine::Quaternion a, engine::Quaternion b, float maxDegrees) {
    const float angle = AngleBetween(a, b);
    // Also keeps a zero angle out of the division below.
    if (angle == 0.0f) return b;
    return engine::Quaternion::Slerp(a, b, std::min(1.0f, maxDegrees / angle));
}

engine::Quaternion CameraRotationSync::Lerp(engine::Quaternion a, engine::Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The shorter way round.
    const float sign = engine::Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
    const engine::Quaternion q(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                               a.w + (sign * b.w - a.w) * t);
    return q.Normalized();
}

void CameraRotationSync::OnSerializeView(ViewStream& stream) {
    engine::Transform& transform = GetGameObject().GetTransform();
    if (stream.IsWriting()) {
        const engine::Quaternion q = transform.LocalRotation();
        stream.SendNext(realtime::FloatArray{q.x, q.y, q.z, q.w});
    } else {
        const auto received = ReadQuaternion(stream.ReceiveNext());
        // A rejected value leaves the goal, the angle and _firstTake as they were.
        if (!received) {
            GetDevice().Log().Warning("camera rotation from the other client dropped: not a rotation");
            return;
        }
        _correctCamRotation = *received;
        if (_firstTake) {
            _angle = 0;
            transform.SetLocalRotation(*received);
        } else {
            _angle = AngleBetween(transform.LocalRotation(), *received);
        }
    }
    _firstTake = false;
}

void CameraRotationSync::Update() {
    if (!MainSceneManager::Online() || IsMine) return;
    engine::Transform& transform = GetGameObject().GetTransform();
    const float rate = SerializationRate > 0 ? SerializationRate : 1.0f;
    // An angle of 30 degrees at rate 10 allows 3 degrees a frame; at 1/60 s the easing then takes
    // a third of that.
    const engine::Quaternion step = RotateTowards(transform.LocalRotation(), _correctCamRotation, _angle / rate);
    transform.SetLocalRotation(Lerp(transform.LocalRotation(), step, GetDevice().Time().DeltaTime() * 20.0f));
}
