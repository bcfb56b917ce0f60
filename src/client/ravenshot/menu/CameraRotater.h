#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Spline;
}

// Keeps the menu camera turning toward a point that travels along a curve; the camera itself
// stays where it is.
class CameraRotater : public engine::Behaviour {
public:
    engine::Ref<engine::Spline> Curve;
    // Share of the curve travelled per second.
    float Speed = 0.02f;

    float Ratio() const { return _ratio; }
    void SetRatio(float ratio) { _ratio = ratio; }
    // The next ratio after a frame of dt seconds: past the end starts again at 0.
    static float Advance(float ratio, float speed, float dt);

protected:
    void Start() override;
    void Update() override;

private:
    float _ratio = 0.0f;
};
