/*
 * Edits the values of a RotationController while the game runs and shows them in text fields.
 * Awake connects the buttons, and Start finds the controller and applies the first values. A
 * preset writes all five values at once, while a step button changes one of them within its
 * limits. The controller holds the only copy of the values, so the texts are written from it after
 * a change. Without a controller the methods that change or show values do nothing.
 */
#include "client/devtools/WeaponBalanceScript.h"

#include <algorithm>
#include <string>

#include "client/ravenshot/match/RotationController.h"
#include "engine/Device.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::text::NumberFormat;

namespace {

struct Preset {
    float max;
    float min;
    float strength;
    float speed;
    int tortuosity;
};

// Each row follows the field order of Preset: max, min, strength, speed, tortuosity. The row's
// index is the number SetPreset takes.
constexpr Preset kPresets[] = {
    {12, 5, 0.5f, 320, 2},
    {30, 12, 0.1f, 10, 2},
    {11, 5, 0.35f, 400, 6},
    {11, 5, 0.4f, 410, 7},
};

// Lets a panel leave out any of its text fields.
void Put(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void WeaponBalanceScript::Awake() {
    // The index is captured by value, since the handler runs long after the loop variable is gone.
    // A button past the last preset passes a number that SetPreset does not find in the table.
    for (std::size_t i = 0; i < PresetButtons.size(); ++i) {
        if (PresetButtons[i])
            PresetButtons[i]->onClick.AddListener(*this, [this, i] { SetPreset(static_cast<int>(i)); });
    }
    using Step = void (WeaponBalanceScript::*)(float);
    // Goes with sizes below by index, and both follow the order of the pairs in StepButtons:
    // maximum, minimum, strength, speed. A change of order must be made in all three.
    const Step steps[] = {&WeaponBalanceScript::ChangeRotationSpeed, &WeaponBalanceScript::ChangeRotationSpeedMin,
                          &WeaponBalanceScript::ChangeInterferenceStrength,
                          &WeaponBalanceScript::ChangeInterferenceSpeed};
    const float sizes[] = {1.0f, 1.0f, 0.05f, 10.0f};
    // Four pairs use the tables and the fifth is handled apart; further pairs are ignored, which
    // also keeps the index inside the arrays.
    for (std::size_t i = 0; i < StepButtons.size() && i < 5; ++i) {
        const auto& [minus, plus] = StepButtons[i];
        const auto wire = [&](const engine::Ref<engine::ui::Button>& button, float sign) {
            if (!button) return;
            // Tortuosity is an int and its method does not fit the Step type, so it is connected
            // directly and moves by 1.
            if (i == 4) {
                button->onClick.AddListener(*this,
                                            [this, sign] { ChangeInterferenceTortuosity(static_cast<int>(sign)); });
            } else {
                const Step step = steps[i];
                // The signed step is worked out now and stored in the handler: the minus button
                // for strength passes -0.05, the plus button for speed 10.
                const float by = sizes[i] * sign;
                button->onClick.AddListener(*this, [this, step, by] { (this->*step)(by); });
            }
        };
        wire(minus, -1.0f);
        wire(plus, 1.0f);
    }
}

void WeaponBalanceScript::Start() {
    // A controller that was assigned beforehand is kept; the search is only for an empty
    // reference.
    if (!Controller) Controller = GetDevice().FindObjectOfType<RotationController>();
    SetPreset(1);
}

void WeaponBalanceScript::SetPreset(int number) {
    RotationController* c = Controller.Get();
    if (c == nullptr) return;
    if (number >= 0 && number < static_cast<int>(std::size(kPresets))) {
        const Preset& p = kPresets[number];
        c->ActiveRotationSpeedMax = p.max;
        c->ActiveRotationSpeedMin = p.min;
        c->InterferenceStrength = p.strength;
        c->InterferenceSpeed = p.speed;
        c->InterferenceTortuosity = p.tortuosity;
    }
    ShowValues();
    // Comes after the fields are written, so that the curve is reset with the new values in place.
    c->ResetCurve();
}

void WeaponBalanceScript::ShowValues() {
    const RotationController* c = Controller.Get();
    if (c == nullptr) return;
    Put(SensivityMax, NumberFormat::ToString(c->ActiveRotationSpeedMax));
    Put(SensivityMin, NumberFormat::ToString(c->ActiveRotationSpeedMin));
    Put(InterferenceStrength, NumberFormat::ToString(c->InterferenceStrength));
    Put(InterferenceSpeed, NumberFormat::ToString(c->InterferenceSpeed));
    Put(InterferenceTortuosity, std::to_string(c->InterferenceTortuosity));
}

void WeaponBalanceScript::ChangeRotationSpeedMin(float value) {
    if (RotationController* c = Controller.Get()) {
        // The result is clamped, not the step: at 1.5 a step of -1 gives 1, the lower limit.
        c->ActiveRotationSpeedMin = std::clamp(c->ActiveRotationSpeedMin + value, 1.0f, 100.0f);
        Put(SensivityMin, NumberFormat::ToString(c->ActiveRotationSpeedMin));
    }
}

void WeaponBalanceScript::ChangeRotationSpeed(float value) {
    if (RotationController* c = Controller.Get()) {
        c->ActiveRotationSpeedMax = std::clamp(c->ActiveRotationSpeedMax + value, 1.0f, 100.0f);
        Put(SensivityMax, NumberFormat::ToString(c->ActiveRotationSpeedMax));
    }
}

void WeaponBalanceScript::ChangeInterferenceStrength(float value) {
    if (RotationController* c = Controller.Get()) {
        // Preset 1 starts at the lower limit of 0.1, so a minus step there changes nothing and a
        // plus step gives 0.15.
        c->InterferenceStrength = std::clamp(c->InterferenceStrength + value, 0.1f, 10.0f);
        Put(InterferenceStrength, NumberFormat::ToString(c->InterferenceStrength));
        c->ResetCurve();
    }
}

void WeaponBalanceScript::ChangeInterferenceSpeed(float value) {
    if (RotationController* c = Controller.Get()) {
        // Unlike strength and tortuosity, a change of speed does not reset the curve.
        c->InterferenceSpeed = std::clamp(c->InterferenceSpeed + value, 10.0f, 1000.0f);
        Put(InterferenceSpeed, NumberFormat::ToString(c->InterferenceSpeed));
    }
}

void WeaponBalanceScript::ChangeInterferenceTortuosity(int value) {
    if (RotationController* c = Controller.Get()) {
        // From 2 a minus step gives 1, and another one leaves it there.
        c->InterferenceTortuosity = std::clamp(c->InterferenceTortuosity + value, 1, 100);
        Put(InterferenceTortuosity, std::to_string(c->InterferenceTortuosity));
        c->ResetCurve();
    }
}
