#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

// A button that quits the application.
class ExitControl : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> Button;

    void Exit();

protected:
    void Awake() override;
};
