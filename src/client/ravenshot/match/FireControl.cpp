/*
 * Packs the main camera's angles into a Shoot event and raises it.
 */
#include "client/ravenshot/match/FireControl.h"

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/events/Observer.h"
#include "engine/GameObject.h"
#include "engine/ui/Camera.h"

realtime::Value FireControl::ShotContent() {
    engine::Camera* camera = engine::Camera::Main();
    // Without a camera the angles are zeros, and the shot is still raised.
    const engine::Vec3 e = camera ? camera->GetGameObject().GetTransform().EulerAngles() : engine::Vec3{};
    realtime::FloatArray angles{e.x, e.y, e.z};
    // The shape differs by mode: offline a flat array of three floats, online an array holding two
    // such arrays, angles first.
    if (!MainSceneManager::Online()) return angles;
    engine::GameObject* target = TargetController::TargetGO();
    const engine::Vec3 p = target ? target->GetTransform().Position() : engine::Vec3{};
    return realtime::Array{realtime::Value(std::move(angles)), realtime::Value(realtime::FloatArray{p.x, p.y, p.z})};
}

void FireControl::Fire() { Observer::DispatchGameEvent(GameEvent::Shoot, false, ShotContent()); }
