#pragma once

#include "engine/Behaviour.h"
#include "engine/Quaternion.h"

// Turns about its own vertical axis with the mouse wheel.
class RotatingCam : public engine::Behaviour {
public:
    float velocity = 60;

protected:
    void Update() override;

private:
    engine::Quaternion grades;
    engine::Quaternion grades2;
};
