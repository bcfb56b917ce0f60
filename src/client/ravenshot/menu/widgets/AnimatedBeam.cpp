/*
 * Pulses the object's scale in an endless back-and-forth tween while it is enabled.
 */
#include "client/ravenshot/menu/widgets/AnimatedBeam.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

void AnimatedBeam::OnEnable() {
    engine::Transform& transform = GetGameObject().GetTransform();
    // Disabling can stop the tween at any size, so each start goes back to 1 first.
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::tween::Scale(&transform, ScaleTo, 1.0f)
        .SetEase(engine::tween::Ease::InOutCubic)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void AnimatedBeam::OnDisable() { engine::tween::Kill(&GetGameObject().GetTransform()); }
