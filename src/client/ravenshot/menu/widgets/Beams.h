#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine {
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

// A slowly turning fan of light beams that narrow and fade as they turn away from upright.
class Beams : public engine::Behaviour {
public:
    struct Shape {
        float width;
        float opacity;
    };

    float Alpha = 1.0f;
    float Speed = -15.0f;
    bool Round = false;
    std::vector<engine::Ref<engine::Transform>> BeamTransforms;

    // Width factor and opacity of a beam turned angle degrees (any value) from upright.
    static Shape ShapeAt(float angle, float alpha);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task AnimateBeams();

    std::vector<engine::Ref<engine::ui::Image>> _beamImgs;
    bool _built = false;
    engine::TaskHandle _loop;
};
