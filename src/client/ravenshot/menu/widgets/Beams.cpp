/*
 * Turns a fan of beams every frame and reshapes each beam by its angle, in a task that lives from
 * enable to disable.
 */
#include "client/ravenshot/menu/widgets/Beams.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Maths.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/ui/Image.h"

Beams::Shape Beams::ShapeAt(float angle, float alpha) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Folds the far side onto the near one: 270 becomes 90, so t is 0.8, the width 0.4 and the
    // opacity a fifth of alpha. Up to 50 degrees a beam keeps full size; from 100 it is a quarter
    // wide and invisible.
    if (a > 100.0f) a = 360.0f - a;
    const float t = engine::Clamp01((a - 50.0f) / 50.0f);
    return {1.0f - 0.75f * t, alpha * (1.0f - t)};
}

void Beams::OnEnable() { _loop = StartTask(AnimateBeams()); }

void Beams::OnDisable() {
    if (_loop.Running()) StopTask(_loop);
}

engine::Task Beams::AnimateBeams() {
    for (;;) {
        // Runs once, on the first pass; enabling again reuses the images.
        if (!_built) {
            _built = true;
            for (auto& beam : BeamTransforms) {
                engine::ui::Image* image = beam ? beam->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
                // Missing images are stored as empty entries too, so both lists share the same
                // indices.
                _beamImgs.emplace_back(image);
                if (image) image->SetColor({1.0f, 1.0f, 1.0f, Alpha});
            }
        }
        GetGameObject().GetTransform().Rotate({0.0f, 0.0f, Speed * GetDevice().Time().DeltaTime()});
        // Round beams keep full width and the colour set at the start.
        if (!Round) {
            for (std::size_t i = 0; i < BeamTransforms.size(); ++i) {
                if (!BeamTransforms[i]) continue;
                const Shape shape = ShapeAt(BeamTransforms[i]->EulerAngles().z, Alpha);
                BeamTransforms[i]->SetLocalScale({shape.width, 1.0f, 1.0f});
                if (i < _beamImgs.size() && _beamImgs[i]) _beamImgs[i]->SetColor({1.0f, 1.0f, 1.0f, shape.opacity});
            }
        }
        co_await engine::EndOfFrame{};
    }
}
