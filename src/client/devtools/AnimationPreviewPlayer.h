#pragma once

#include "engine/Behaviour.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

// A keyboard preview of a fighter model's animation states, and its walk on the input axes.
class AnimationPreviewPlayer : public engine::Behaviour {
public:
    engine::Animator* anim = nullptr;
    engine::Rigidbody* rbody = nullptr;
    float inputH = 0;
    float inputV = 0;
    bool run = false;

protected:
    void Start() override;
    void Update() override;
};
