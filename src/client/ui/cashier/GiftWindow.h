#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

// The notice after a bonus collected right after sign-up.
class GiftWindow : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Text> RewardText;

    void Initiate() {}
    void Show(double reward);
    void Hide();
};
