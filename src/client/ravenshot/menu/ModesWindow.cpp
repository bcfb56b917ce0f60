/*
 * Turns button clicks into window changes and message boxes, slides two rows of buttons, and
 * refreshes the countdown texts once a second. OnShown announces the window, slides the rows in
 * and starts the refresh task, which ends once the window's object is inactive; Close also stops
 * it outright. The slides share a list of resting heights, filled the first time each object is
 * moved, so that repeated showing and hiding works from the same positions. RefreshTimers decides
 * from the quest state and the countdown strings which icons pulse.
 */
#include "client/ravenshot/menu/ModesWindow.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/TimersManager.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/ravenshot/service/RequestManager.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void ModesWindow::Awake() {
    for (std::size_t i = 0; i < ModeButtons.size(); ++i) {
        // The button's index is captured by value and becomes the aim type, so the order of the
        // list matters. An empty slot is skipped without shifting the numbers after it.
        if (ModeButtons[i])
            ModeButtons[i]->onClick.AddListener(*this, [this, i] { OnModePicked(static_cast<int>(i)); });
    }
    if (TrainingButton) TrainingButton->onClick.AddListener(*this, [this] { OnTrainingButton(); });
    if (QuestButton) QuestButton->onClick.AddListener(*this, [this] { ShowQuestInfo(); });
    if (RewardCenterButton) RewardCenterButton->onClick.AddListener(*this, [this] { ShowRewardCenter(); });
    if (WheelButton) {
        WheelButton->onClick.AddListener(*this, [this] {
            if (Manager && Wheel) Manager->ShowWindowObject(*Wheel, MenuManager::WindowShowMode::HidePrevious, {});
        });
    }
}

void ModesWindow::Show(std::any args) { BaseWindow::Show(std::move(args)); }

void ModesWindow::OnShown(std::any) {
    WindowShown.Raise(*this);
    SlideRows(true);
    StartTask(UpdateTimers());
}

void ModesWindow::Hide() {
    BaseWindow::Hide();
    SlideRows(false);
}

void ModesWindow::Close() {
    BaseWindow::Close();
    // Ends the refresh loop at once; Hide leaves that to the loop's own check for an active
    // object.
    StopAllTasks();
    SlideRows(false);
}

// Moves both rows between their resting height and a point RowTravel away. For a bottom button
// resting at 40, sliding in starts at 40 - 1000 = -960 and ends at 40; sliding out goes to -960
// and then puts the object back at 40. The top row uses the opposite sign.
void ModesWindow::SlideRows(bool in) {
    auto slide = [&](std::vector<engine::Ref<engine::GameObject>>& row, float offset) {
        for (auto& object : row) {
            if (!object) continue;
            engine::Transform& transform = object->GetTransform();
            // The height is read only the first time an object is seen. Reading it on each call
            // would take a position in mid-slide as the resting one, and the row would drift.
            auto rest = std::find_if(_rests.begin(), _rests.end(), [&](const Rest& r) { return r.object == object; });
            if (rest == _rests.end()) {
                _rests.push_back({object, transform.LocalPosition().y});
                rest = std::prev(_rests.end());
            }
            const float y = rest->y;
            // Stops an unfinished slide first, or two tweens would set the same height.
            engine::tween::Kill(&transform);
            engine::Vec3 at = transform.LocalPosition();
            if (in) {
                transform.SetLocalPosition({at.x, y + offset, at.z});
                engine::tween::MoveLocalY(&transform, y, GetShowTransitionTime())
                    .SetEase(engine::tween::Ease::OutCubic);
            } else {
                // The completion callback runs after this call has returned, so it holds its own
                // reference and height, and checks that the object still exists.
                engine::Ref<engine::GameObject> ref = object;
                engine::tween::MoveLocalY(&transform, y + offset, GetCloseTransitionTime())
                    .SetEase(engine::tween::Ease::InCubic)
                    .OnComplete([ref, y] {
                        if (!ref) return;
                        engine::Vec3 now = ref->GetTransform().LocalPosition();
                        ref->GetTransform().SetLocalPosition({now.x, y, now.z});
                    });
            }
        }
    };
    slide(BottomButtons, -RowTravel);
    slide(TopButtons, RowTravel);
}

engine::Task ModesWindow::UpdateTimers() {
    // The first refresh comes before the first wait, so the texts are right as soon as the window
    // shows. The active check is repeated after each wait.
    while (GetGameObject().ActiveInHierarchy()) {
        RefreshTimers();
        co_await engine::Seconds(1.0);
    }
}

void ModesWindow::RefreshTimers() {
    if (QuestTimerText) QuestTimerText->SetText(TimersManager::GetTimeLeftForQuestString());
    // The quest icon pulses while the goal is complete and its reward unclaimed. Without a current
    // quest the icon keeps its state.
    if (const Quest* quest = DailyQuestsManager::CurrentQuest()) {
        SetTween(QuestIcon.Get(), quest->Goal.IsComplete() && !QuestGoal::RewardClaimed());
    }
    // The string is both the text shown and the signal for the pulse: the exact word "ready"
    // starts it. Changing that wording in TimersManager would stop the pulse here, and likewise
    // for the wheel below.
    const std::string money = TimersManager::GetTimeLeftForFreeMoneyString();
    if (FreeMoneyTimerText) FreeMoneyTimerText->SetText(money);
    SetTween(MoneyIcon.Get(), money == "ready");
    // Caught here so that the wheel is still refreshed and the exception does not leave the
    // refresh loop.
    try {
        const std::string tournament = TimersManager::GetTimeLeftForTournamentString();
        if (TournamentTimerText) TournamentTimerText->SetText(tournament);
    } catch (const std::exception&) {
        // No tournament table yet: the text keeps what it showed.
    }
    const std::string wheel = TimersManager::GetTimeLeftForWheelString();
    if (WheelTimerText) WheelTimerText->SetText(wheel);
    SetTween(WheelIcon.Get(), wheel == "ready");
}

// Needs a running tween and a scale other than 1, so a pulse that has only just been started at
// normal size does not count yet.
bool ModesWindow::IsPulsing(const engine::GameObject& icon) {
    return engine::tween::IsTweening(&icon.GetTransform()) && icon.GetTransform().LocalScale().x != 1.0f;
}

void ModesWindow::SetTween(engine::GameObject* target, bool on) {
    if (!target) return;
    engine::Transform& transform = target->GetTransform();
    if (on) {
        // Called on each refresh, so a running tween is left alone; starting over every second
        // would break the pulse's rhythm.
        if (engine::tween::IsTweening(&transform)) return;
        engine::tween::Scale(&transform, 1.15f, 1.0f)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetEase(engine::tween::Ease::InOutQuad);
    } else {
        // The pulse must go before the settling tween starts, since both drive the same scale.
        engine::tween::Kill(&transform);
        engine::tween::Scale(&transform, 1.0f, 1.0f).SetEase(engine::tween::Ease::InOutQuad);
    }
}

// Without a weapon of this type the player is offered one. With a weapon but no active one (-1)
// the click does nothing; otherwise the levels open with the aim type passed as an int.
void ModesWindow::OnModePicked(int aimType) {
    PlayerData* player = DataHolder::Player();
    if (!player) return;
    if (player->HasWeaponOfType(aimType)) {
        if (player->GetActiveWeaponID(aimType) == -1) return;
        MenuManager::ShowWindow(WindowType::Levels, MenuManager::WindowShowMode::HidePrevious, aimType);
    } else {
        MessageBoxManager::Show(BaseMessageBox::MessageBoxType::BuyWeaponRequest, aimType);
    }
}

void ModesWindow::OnTrainingButton() {
    // The argument is a bool here, while other windows open the weapon list with an int aim type.
    // The std::any keeps that difference, so the type matters as well as the value.
    MenuManager::ShowWindow(WindowType::WeaponList, MenuManager::WindowShowMode::HidePrevious, true);
}

void ModesWindow::ShowQuestInfo() { MessageBoxManager::Show(BaseMessageBox::MessageBoxType::QuestInfo, {}); }
void ModesWindow::ShowRewardCenter() { MessageBoxManager::Show(BaseMessageBox::MessageBoxType::RewardCenter, {}); }

// The first amount is coins and the second dollars, the same order in which the purchase box
// passes its price.
void ModesWindow::GiveMoney(int amount) { CommonUtils::ChangePlayerBalance(amount, 0, "test", false, nullptr); }
void ModesWindow::GiveSuperMoney(int amount) { CommonUtils::ChangePlayerBalance(0, amount, "test", false, nullptr); }

// The test controls change the live service, so they pass the developer gate first.
void ModesWindow::GiveExp(int amount) { RequestManager::DeveloperRequest(RequestType::AddExp, amount); }

void ModesWindow::ChangeCountry() {
    RequestManager::DeveloperRequest(RequestType::ChangeCountry, engine::Random::Current().Range(23, 26));
}

void ModesWindow::ResetExp() { RequestManager::DeveloperRequest(RequestType::ResetExp, {}); }
