/*
 * Swings an element's scale between two sizes, starting again from ScaleFrom at each enabling.
 */
#include "client/ravenshot/menu/widgets/Pulse.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

void Pulse::OnEnable() {
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale({ScaleFrom, ScaleFrom, ScaleFrom});
    engine::tween::Scale(&transform, ScaleTo, ScaleTime)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetEase(engine::tween::Ease::InOutSine);
}

void Pulse::OnDisable() {
    // The loop has no end of its own; left alone, it would meet a second one at the next enabling.
    engine::tween::Kill(&GetGameObject().GetTransform());
    engine::tween::Kill(&GetGameObject());
}
