#pragma once

#include "engine/Behaviour.h"

// A decoration that grows and shrinks for as long as it is enabled.
class AnimatedBeam : public engine::Behaviour {
public:
    static constexpr float ScaleTo = 1.25f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
