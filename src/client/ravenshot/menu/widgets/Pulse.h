#pragma once

#include "engine/Behaviour.h"

// Grows and shrinks its element endlessly while the element is active.
class Pulse : public engine::Behaviour {
public:
    float ScaleFrom = 1.0f;
    float ScaleTo = 1.25f;
    // Seconds of one grow or one shrink.
    float ScaleTime = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
