#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui

// A toggle with a label (the start-game card's room sizes): switching it on reports the label.
class ToggleItemController : public engine::Behaviour {
public:
    engine::Event<const std::string&> OnTogleActive;

    void SetText(std::string_view text);
    const std::string& Text() const;
    // Notifies the toggle's listeners, so switching on reports the label.
    void SetToggle(bool on);
    void SetToggleGroup(engine::ui::ToggleGroup* group);
    void OnToggleChange(bool state);

    engine::ui::Toggle* GetToggle() const { return _toggle.Get(); }

protected:
    // Takes the toggle on its object and the first label below it, and follows the toggle.
    void Awake() override;

private:
    engine::Ref<engine::ui::Toggle> _toggle;
    engine::Ref<engine::ui::Text> _label;
};
