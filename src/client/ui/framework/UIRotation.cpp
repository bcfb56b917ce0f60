/*
 * Applies the same rotation step on each update, so the turning speed follows the frame rate.
 */
#include "client/ui/framework/UIRotation.h"

#include "engine/GameObject.h"

void UIRotation::Start() { _rectTransform = engine::RectTransform::Of(GetGameObject()); }

void UIRotation::Update() {
    if (engine::RectTransform* rect = _rectTransform.Get()) rect->Rotate(Rotation);
}
