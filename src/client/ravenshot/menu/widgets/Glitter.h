#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine::ui {
class Image;
}

// Sparkles that pop out of a point while the element is active, taken from a pool that grows
// when every sparkle is in flight.
class Glitter : public engine::Behaviour {
public:
    static constexpr int InitialPool = 10;

    float StartRadius = 0.0f;
    float Distance = 0.0f;
    float MoveSpeed = 1.0f;
    float TurnSpeed = 1.0f;
    float EmissionRate = 1.0f;
    // Makes one sparkle under the glitter element, as copying the scene's template would.
    std::function<engine::ui::Image&(engine::GameObject& parent)> ParticleTemplate;

    const std::vector<engine::Ref<engine::ui::Image>>& Pool() const { return _pool; }
    // Launches one sparkle now.
    void EmitOne();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task Emit();
    engine::ui::Image* GetFreeParticle();
    engine::ui::Image* MakeParticle();

    std::vector<engine::Ref<engine::ui::Image>> _pool;
    engine::TaskHandle _loop;
};
