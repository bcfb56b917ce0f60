#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

class BackgroundChanger;

// A button of the menu that puts up the next of its backgrounds, after the one shown now.
class BackgroundSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<BackgroundChanger> Changer;
    // Names of background assets, in the order the button goes through them.
    std::vector<std::string> Backgrounds;

    // False when nothing changed (no changer, no backgrounds, or the asset could not be shown).
    bool ShowNext();

protected:
    void Awake() override;
};
