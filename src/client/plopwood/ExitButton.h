#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// A control of the bubble-shooter scene that opens a panel (the exit choices).
class ExitButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Panel;

    void OpenPanel();
};
