#pragma once

#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

class ToggleGroup;

// An on/off switch; a click flips it. In a group, switching one on switches the others off, and
// unless the group allows it the last one on cannot be switched off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Raised with the new state whenever it changes, from a click or from code.
    WidgetEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    // Null takes the toggle out of its group. A toggle that is on switches the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool IsLive() const;

    bool _isOn = true;
    Ref<ToggleGroup> _group;
};

}  // namespace engine::ui
