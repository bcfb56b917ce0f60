#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec3.h"

// Each frame: looks at startPosition and closes a tenth of the way to camPosition1.
class CamPosition : public engine::Behaviour {
public:
    engine::Vec3 startPosition;
    engine::Vec3 camPosition1;

protected:
    void Update() override;
};
