#pragma once

#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class RotationController;

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// A tuning panel for the rifle's sway: four presets and an adjuster for each value.
class WeaponBalanceScript : public engine::Behaviour {
public:
    engine::Ref<RotationController> Controller;
    engine::Ref<engine::ui::Text> SensivityMax;
    engine::Ref<engine::ui::Text> SensivityMin;
    engine::Ref<engine::ui::Text> InterferenceStrength;
    engine::Ref<engine::ui::Text> InterferenceSpeed;
    engine::Ref<engine::ui::Text> InterferenceTortuosity;
    // The panel's buttons: presets 0 to 3, then a minus and a plus step for each value.
    std::vector<engine::Ref<engine::ui::Button>> PresetButtons;
    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::Ref<engine::ui::Button>>> StepButtons;

    // Presets 0 to 3; another number keeps the values (they are still shown and the curve rebuilt).
    void SetPreset(int number);
    void ChangeRotationSpeedMin(float value);
    void ChangeRotationSpeed(float value);
    void ChangeInterferenceStrength(float value);
    void ChangeInterferenceSpeed(float value);
    void ChangeInterferenceTortuosity(int value);

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowValues();
};
