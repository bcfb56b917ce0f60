/*
 * Turns the object before moving it, so the look direction comes from the position before this
 * frame's step; exactly on startPosition there is no direction and the rotation is kept.
 */
#include "client/devtools/CamPosition.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"

void CamPosition::Update() {
    engine::Transform& t = GetGameObject().GetTransform();
    const engine::Vec3 toward = startPosition - t.Position();
    if (toward.x != 0 || toward.y != 0 || toward.z != 0) t.SetRotation(engine::Quaternion::LookRotation(toward));
    t.SetPosition(t.Position() + (camPosition1 - t.Position()) * 0.1f);
}
