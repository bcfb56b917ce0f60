/*
 * Decides whether a widget can be operated and keeps the selection in step with that. The
 * selection itself lives in the device's EventSystem; this class only asks for it or gives it up.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable && IsSelected()) EventSystem::Of(GetDevice()).SetSelected(nullptr);
}

bool Selectable::IsInteractable() const {
    return _interactable && Enabled() && GetGameObject().ActiveInHierarchy() && !IsPendingDestroy() &&
           CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::Select() {
    if (IsInteractable()) EventSystem::Of(GetDevice()).SetSelected(this);
}

bool Selectable::IsSelected() const {
    // Find may give null, which counts as not selected.
    EventSystem* events = EventSystem::Find(GetDevice());
    return events && events->Selected() == this;
}

RectTransform* Selectable::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

void Selectable::OnDisable() {
    // Gives up only its own selection, so disabling another widget leaves the selected one alone.
    if (IsSelected()) EventSystem::Of(GetDevice()).SetSelected(nullptr);
}

}  // namespace engine::ui
