#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::Prune() {
    std::erase_if(_toggles, [](const Ref<Toggle>& t) { return !t; });
}

void ToggleGroup::Register(Toggle& toggle) {
    Prune();
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    std::vector<Ref<Toggle>> others = _toggles;  // a listener may move toggles between groups
    for (const Ref<Toggle>& other : others) {
        if (other && other != &toggle) other->Set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : _toggles) {
        if (t && t->IsOn()) on.push_back(t.Get());
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    std::vector<Ref<Toggle>> toggles = _toggles;
    for (const Ref<Toggle>& t : toggles) {
        if (t) t->Set(false, notify);
    }
    _allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    Prune();
    if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetIsOn(true);
    std::vector<Toggle*> on = ActiveToggles();
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine::ui
