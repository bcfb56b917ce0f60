#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/Vec3.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

// Reward icons that fly from a point on screen to a counter, one every EmitRate seconds. One
// emitter is in use at a time; a request while it emits is dropped.
class EmissionAnimation : public engine::Behaviour {
public:
    enum class RewardType : int { Exp = 0, Currency = 1, SuperCurrency = 2, Achievement = 3 };

    float EmitRate = 0.1f;
    float AnimationSpeed = 1.0f;
    float Distortion = 5.0f;
    std::shared_ptr<engine::Sprite> CoinSprite;
    std::shared_ptr<engine::Sprite> DollarSprite;
    std::shared_ptr<engine::Sprite> ExpSprite;

    static EmissionAnimation* Instance();
    static void Emit(engine::Vec3 worldPosFrom, engine::Vec3 worldPosTo, RewardType type);

    bool Emitting() const { return _emitting; }
    const std::vector<engine::Ref<engine::ui::Image>>& Icons() const { return _coins; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task EmitRoutine();
    float Scatter() const;

    std::vector<engine::Ref<engine::ui::Image>> _coins;
    engine::Vec3 _origin;
    engine::Vec3 _destination;
    RewardType _rewardType = RewardType::Exp;
    bool _emitting = false;
};
