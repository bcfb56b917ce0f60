#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/ui/RectTransform.h"

// Turns its rectangle by a fixed step every frame (a spinner).
class UIRotation : public engine::Behaviour {
public:
    // Scene data: Euler degrees per frame, in the rectangle's own space.
    engine::Vec3 Rotation;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};
