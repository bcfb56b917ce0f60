#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// A reward view: an icon and a number that can count down to 0.
class Reward : public engine::Behaviour {
public:
    enum class RewardType : std::int32_t { Exp = 0, Currency = 1, SuperCurrency = 2, Achievement = 3 };

    // Scene data.
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> ValueText;
    // Indexed by RewardType.
    std::array<std::shared_ptr<engine::Sprite>, 4> RewardIcons;

    RewardType Type = RewardType::Exp;
    std::int32_t Value = 0;

    void Init(RewardType type, std::int32_t value);
    void Init(std::shared_ptr<engine::Sprite> icon, const std::string& value);
    // Counts the shown number to 0, one step each frame; Value stays.
    void Spend();
    bool Spending() const { return _spend.Running(); }

    // One step toward 0: by 1 when at most 4 away, else by a fifth of the distance.
    static std::int64_t StepTowardZero(std::int64_t value);
    // The whole number a text shows; 0 when it shows none.
    static std::int64_t ShownNumber(const std::string& text);

private:
    engine::Task SpendRoutine();
    engine::TaskHandle _spend;
};
