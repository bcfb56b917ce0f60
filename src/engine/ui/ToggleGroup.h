#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed and none on, the first toggle goes on; of several that are
    // on, the first stays on.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);
    void Prune();

    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine::ui
