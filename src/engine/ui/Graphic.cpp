/*
 * Works out what a graphic's own fields cannot tell alone, asking its object and canvas groups on
 * each call and storing no result here.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Graphic::IsRaycastTarget() const {
    return _raycastTarget && Enabled() && GetGameObject().ActiveInHierarchy() && !IsPendingDestroy();
}

float Graphic::VisibleAlpha() const { return _color.a * CanvasGroup::EffectiveAlpha(GetGameObject()); }

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

}  // namespace engine::ui
