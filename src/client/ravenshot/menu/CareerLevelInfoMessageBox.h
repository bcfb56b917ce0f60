#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The goals and rewards of a career task.
class CareerLevelInfoMessageBox : public BaseMessageBox {
public:
    // A career task as the box shows it: timed (Time above 0) or shot-limited (Shots above 0).
    struct Task {
        std::int32_t ID = 0;
        std::vector<float> Goals;
        std::int32_t RewardCurrency = 0;
        float Time = 0;
        std::int32_t Shots = 0;
    };

    engine::Ref<engine::ui::Text> HeaderText;
    engine::Ref<engine::ui::Text> Message;
    // One per goal.
    std::vector<engine::Ref<engine::ui::Text>> GoalScores;
    std::vector<engine::Ref<engine::ui::Text>> Rewards;
    engine::Ref<engine::ui::Button> CloseButton;

    // "Earn <first>-<third> points in <time> seconds." or "... with <shots> shots.".
    static std::string TaskMessage(const Task& task);

    // Throws std::invalid_argument, before anything shows, for data that is not a task, a task with
    // fewer than three goals or fewer than the box shows, or one neither timed nor shot-limited.
    void Show(std::any data) override;

    const Task& ChosenLevel() const { return _chosenLevel; }

protected:
    void Awake() override;

private:
    Task _chosenLevel;
};
