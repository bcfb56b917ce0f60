#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

bool Toggle::IsLive() const { return Enabled() && GetGameObject().ActiveInHierarchy(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
    _group.Reset(group);
    if (group && IsLive()) {
        group->Register(*this);
        if (_isOn) group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = _group.Get()) group->Register(*this);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
    Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
    bool before = _isOn;
    _isOn = on;
    ToggleGroup* group = _group.Get();
    if (group && group->Enabled() && group->GetGameObject().ActiveInHierarchy() && IsLive()) {
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    if (notify && _isOn != before) onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine::ui
