#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// A control of the bubble-shooter scene that opens a panel (the quit choice). It sits on a button
// and answers that button's click.
class ExitButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Panel;

    void OpenPanel();

protected:
    void Start() override;
};
