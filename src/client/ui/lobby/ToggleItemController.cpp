/*
 * Joins a toggle to its label and reports the label's text as the chosen value. Awake has to run
 * first, since until then the setters find no toggle or label and do nothing.
 */
#include "client/ui/lobby/ToggleItemController.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

void ToggleItemController::Awake() {
    _toggle = GetComponent<engine::ui::Toggle>();
    _label = GetComponentInChildren<engine::ui::Text>(true);
    if (_toggle) _toggle->onValueChanged.AddListener(*this, [this](bool state) { OnToggleChange(state); });
}

void ToggleItemController::SetText(std::string_view text) {
    if (_label) _label->SetText(text);
}

const std::string& ToggleItemController::Text() const {
    // Static because the text is returned by reference and must outlive the call.
    static const std::string kNone;
    return _label ? _label->GetText() : kNone;
}

void ToggleItemController::SetToggle(bool on) {
    if (_toggle) _toggle->SetIsOn(on);
}

void ToggleItemController::SetToggleGroup(engine::ui::ToggleGroup* group) {
    if (_toggle) _toggle->SetGroup(group);
}

void ToggleItemController::OnToggleChange(bool state) {
    // A choice that turns one toggle off and another on is thus reported once.
    if (!state) return;
    // A copy: a listener may relabel the toggle.
    const std::string text = Text();
    OnTogleActive.Raise(text);
}
