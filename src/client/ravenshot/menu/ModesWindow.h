#pragma once

#include <any>
#include <vector>

#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The first window of the rifle menu: a button per aim type, training, the quest and reward-centre
// boxes, and four countdowns whose icons pulse when there is something to take.
class ModesWindow : public BaseWindow {
public:
    static constexpr float RowTravel = 1000.0f;

    engine::Ref<engine::ui::Text> QuestTimerText;
    engine::Ref<engine::ui::Text> FreeMoneyTimerText;
    engine::Ref<engine::ui::Text> TournamentTimerText;
    engine::Ref<engine::ui::Text> WheelTimerText;
    std::vector<engine::Ref<engine::GameObject>> BottomButtons;
    std::vector<engine::Ref<engine::GameObject>> TopButtons;
    engine::Ref<engine::GameObject> MoneyIcon;
    engine::Ref<engine::GameObject> WheelIcon;
    engine::Ref<engine::GameObject> QuestIcon;
    // One per aim type, at the type's number.
    std::vector<engine::Ref<engine::ui::Button>> ModeButtons;
    engine::Ref<engine::ui::Button> TrainingButton;
    engine::Ref<engine::ui::Button> QuestButton;
    engine::Ref<engine::ui::Button> RewardCenterButton;
    // Opens the prize wheel, a window without an index of its own.
    engine::Ref<engine::ui::Button> WheelButton;
    engine::Ref<BaseWindow> Wheel;

    void Show(std::any args) override;
    void OnShown(std::any args) override;
    void Hide() override;
    void Close() override;

    void OnModePicked(int aimType);
    void OnTrainingButton();
    void ShowQuestInfo();
    void ShowRewardCenter();
    void OnCareerButton() {}
    void OnTournamentClick() {}
    void ChangeName() {}
    void GiveMoney(int amount);
    void GiveSuperMoney(int amount);
    void GiveExp(int amount);
    void ChangeCountry();
    void ResetExp();

    // One pass of the countdown refresh.
    void RefreshTimers();
    static bool IsPulsing(const engine::GameObject& icon);

protected:
    void Awake() override;

private:
    engine::Task UpdateTimers();
    static void SetTween(engine::GameObject* target, bool on);
    void SlideRows(bool in);

    struct Rest {
        engine::Ref<engine::GameObject> object;
        float y = 0.0f;
    };
    std::vector<Rest> _rests;
};
