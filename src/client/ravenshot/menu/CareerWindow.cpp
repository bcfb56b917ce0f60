/*
 * Runs the career window's group selection and energy countdown. Claiming energy stores the next
 * due time and restarts the Timer task, which reads that time once and then counts down on its own
 * each second. The task starts in OnEnable and stops in OnDisable. Show picks the group before
 * OnShown passes it to the carousel.
 */
#include "client/ravenshot/menu/CareerWindow.h"

#include <algorithm>
#include <string>

#include "client/ravenshot/app/MultiplayerLevel.h"
#include "client/ravenshot/menu/AddEnergyMessageBox.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

int CareerWindow::GroupOf(std::int32_t taskId) {
    if (taskId < 16) return 0;
    // Task 16 gives 15 / 15 = 1 and task 30 gives 29 / 15 = 1; task 61 would give 4 and is held at
    // 3.
    return std::min((taskId - 1) / TasksPerGroup, GroupCount - 1);
}

std::int64_t CareerWindow::GetTimeBeforeNextEnergyTick() { return MenuClock::SecondsUntilStored(NextEnergyTickKey); }

bool CareerWindow::EnergyAvailable() {
    const std::int64_t stored = MenuClock::StoredTicks(NextEnergyTickKey);
    return stored == 0 || MenuClock::NowTicks() >= stored;
}

std::string CareerWindow::CountdownString(std::int64_t seconds) {
    if (seconds <= 0) return "ready";
    // Leftover seconds are dropped: 3725 gives "1h 02m", and 59 gives "0h 00m" rather than
    // "ready".
    const std::int64_t minutes = seconds % 3600 / 60;
    return std::to_string(seconds / 3600) + "h " + (minutes < 10 ? "0" : "") + std::to_string(minutes) + "m";
}

void CareerWindow::Awake() {
    if (EnergyButton) EnergyButton->onClick.AddListener(*this, [this] { GetEnergyIfAvailable(); });
}

void CareerWindow::Show(std::any args) {
    if (const auto* task = std::any_cast<MultiplayerLevel>(&args)) _selectedGroup = GroupOf(task->ID);
    // A task held by value and a pointer to one are different types to std::any, so each needs its
    // own cast. A null pointer keeps the group.
    if (const auto* task = std::any_cast<const MultiplayerLevel*>(&args); task && *task) {
        _selectedGroup = GroupOf((*task)->ID);
    }
    BaseWindow::Show(std::move(args));
}

void CareerWindow::OnShown(std::any) {
    WindowShown.Raise(*this);
    if (Carousel) Carousel->SelectItem(_selectedGroup);
}

void CareerWindow::SetViewCenteredAtElement(int groupID) {
    // Button 1 selects group 0. This only records the choice; the carousel moves at the next
    // OnShown.
    _selectedGroup = std::clamp(groupID - 1, 0, GroupCount - 1);
}

void CareerWindow::GetEnergyIfAvailable() {
    if (!EnergyAvailable()) return;
    // Stored before IncreaseEnergy, whose new Timer reads it. The cast makes the whole product
    // 64-bit.
    MenuClock::StoreTicks(NextEnergyTickKey, MenuClock::NowTicks() + static_cast<std::int64_t>(EnergyRegenHours) *
                                                                         3600 * MenuClock::TicksPerSecond);
    IncreaseEnergy();
}

void CareerWindow::IncreaseEnergy() {
    // Two running timers would both count _nextEnergyTickIn down.
    if (_timer.Running()) StopTask(_timer);
    _timer = StartTask(Timer());
}

void CareerWindow::ServeEnergyBox(AddEnergyMessageBox& box) {
    engine::Ref<CareerWindow> self(this);
    box.IncreaseEnergy = [self] {
        if (self) self->IncreaseEnergy();
    };
}

void CareerWindow::OnEnable() { _timer = StartTask(Timer()); }

void CareerWindow::OnDisable() {
    if (_timer.Running()) StopTask(_timer);
}

engine::Task CareerWindow::Timer() {
    _nextEnergyTickIn = GetTimeBeforeNextEnergyTick();
    // The first pass shows the value just read; the countdown and the pulse begin a second later.
    for (bool first = true;; first = false) {
        if (!first) {
            _nextEnergyTickIn = std::max<std::int64_t>(_nextEnergyTickIn - 1, 0);
            SetPulse(_nextEnergyTickIn <= 0);
        }
        if (CountdownText) CountdownText->SetText(CountdownString(_nextEnergyTickIn));
        co_await engine::Seconds(1.0);
    }
}

void CareerWindow::SetPulse(bool on) {
    if (!EnergyIcon) return;
    engine::Transform& transform = EnergyIcon->GetTransform();
    // Timer calls this every second, so an unchanged state must not restart the tween.
    if (on == _pulsing) return;
    _pulsing = on;
    engine::tween::Kill(&transform);
    if (on) {
        engine::tween::Scale(&transform, 1.15f, 1.0f)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetEase(engine::tween::Ease::InOutQuad);
    } else {
        // The stopped pulse may have left any scale up to 1.15, so the icon eases back to 1.
        engine::tween::Scale(&transform, 1.0f, 1.0f).SetEase(engine::tween::Ease::InOutQuad);
    }
}
