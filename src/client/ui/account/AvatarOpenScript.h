#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// Switches from one panel to another, bound to a button in the scene.
class AvatarOpenScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ToDisable;
    engine::Ref<engine::GameObject> ToEnable;

    void OnClickButton();
};
