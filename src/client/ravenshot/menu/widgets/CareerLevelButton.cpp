/*
 * Works out from the stored star counts whether a career stop is locked, open or finished, and
 * draws it accordingly. Enabling reads the hard flag, then detects the state, then updates the
 * view; the order matters because the view uses the state and star count just found. The view also
 * compares the new state with the one saved by the last drawing, so the path to an open or
 * finished stop grows after a change and is simply set to full length otherwise.
 */
#include "client/ravenshot/menu/widgets/CareerLevelButton.h"

#include <algorithm>
#include <exception>

#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/menu/CareerWindow.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CareerLevelButton::OnEnable() {
    try {
        _isHard = LevelManager::Instance().GetSingleplayerlevel(TaskID).IsHard;
    } catch (const std::exception& error) {
        // A stop for a task the game does not have cannot be played: it is not shown.
        GetDevice().Log().Warning(std::string("career map: ") + error.what());
        // Leaving here also keeps the saved previous state of the unknown task unwritten.
        GetGameObject().SetActive(false);
        return;
    }
    DetectState();
    UpdateView();
    if (Aura) {
        engine::Transform& aura = Aura->GetTransform();
        // The pulse loops forever, so an earlier one is ended before a new one starts. Resetting
        // the scale makes it swing between 1 and 1.1 rather than from wherever it stopped.
        engine::tween::Kill(&aura);
        aura.SetLocalScale({1.0f, 1.0f, 1.0f});
        engine::tween::Scale(&aura, 1.1f, 1.0f).SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
}

// The task's own stars decide first, then those of the task numbered one below. Task 5 without
// stars is open if task 4 has some, and locked if it has none.
void CareerLevelButton::DetectState() {
    engine::Prefs& prefs = GetDevice().Prefs();
    const int stars = prefs.GetInt(StarsKey(TaskID), 0);
    if (stars != 0) {
        _levelState = State::Finished;
        // A count the map has no picture for shows the nearest one it has.
        const int most = std::max<int>(1, static_cast<int>(StarsSprites.size()));
        // With three pictures a stored 5 becomes 3 and a negative count becomes 1. An empty
        // picture list still gives an upper bound of 1, so the bounds never cross.
        _stars = std::clamp(stars, 1, most);
        return;
    }
    // The first task of the career is open from the start; it is task 1 unless the registry
    // numbers its tasks from elsewhere.
    std::int32_t first = 1;
    const auto& tasks = LevelManager::Instance().CareerTasks;
    if (!tasks.empty()) {
        first =
            std::min_element(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) { return a.ID < b.ID; })->ID;
    }
    if (TaskID != first && prefs.GetInt(StarsKey(TaskID - 1), 0) == 0) {
        _levelState = State::Locked;
        return;
    }
    _levelState = State::Unlocked;
    // Only an open stop moves the map; finished and locked ones leave the view where it is.
    if (Window) Window->SetViewCenteredAtElement(CareerWindow::GroupOf(TaskID) + 1);
}

void CareerLevelButton::GrowPath() {
    if (!PathToThisTask) return;
    engine::tween::ScaleY(&PathToThisTask->GetGameObject().GetTransform(), PathFullLength, 1.0f);
}

void CareerLevelButton::UpdateView() {
    for (auto& hard : HardObjs) {
        if (hard) hard->SetActive(_isHard);
    }
    engine::Prefs& prefs = GetDevice().Prefs();
    // A missing entry reads as 0, which is Locked, so a stop drawn for the first time as open or
    // finished grows its path.
    const auto previous = static_cast<State>(prefs.GetInt(PrevStateKey(TaskID), 0));
    auto setPath = [this] {
        if (PathToThisTask) PathToThisTask->GetGameObject().GetTransform().SetLocalScale({1.0f, PathFullLength, 1.0f});
    };
    switch (_levelState) {
        case State::Finished:
            if (FinishedLevelNumberText) FinishedLevelNumberText->SetText(std::to_string(TaskID));
            // DetectState keeps the count between 1 and the number of pictures, so the index is in
            // range once the list is known not to be empty.
            if (StarImage && !StarsSprites.empty())
                StarImage->SetSprite(StarsSprites[static_cast<std::size_t>(_stars - 1)]);
            if (previous == State::Finished) {
                setPath();
            } else {
                GrowPath();
            }
            break;
        case State::Unlocked:
            if (UnlockedLevelNumberText) UnlockedLevelNumberText->SetText(std::to_string(TaskID));
            if (previous == State::Unlocked) {
                setPath();
            } else {
                GrowPath();
            }
            break;
        case State::Locked:
            break;
    }
    // A container's index is the number of the state it shows, so reordering either one breaks the
    // match.
    for (std::size_t i = 0; i < StateContainers.size(); ++i) {
        if (StateContainers[i]) StateContainers[i]->SetActive(static_cast<int>(i) == static_cast<int>(_levelState));
    }
    // Saved last because the switch above needs the old value. A stop saved as open and now
    // finished grows its path once more; the next enabling finds Finished saved and sets it
    // directly.
    prefs.SetInt(PrevStateKey(TaskID), static_cast<int>(_levelState));
}
