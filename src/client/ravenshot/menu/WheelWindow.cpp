/*
 * Runs the prize wheel window: choosing a wheel, spinning it, and counting down to the next free
 * spin. Showing the window picks the wheel face and starts the countdown if the stored spin time
 * is still ahead. A spin stores the next spin time, draws the prize and builds the reward before
 * anything moves, so the animation only turns the face to a result already fixed. While it turns,
 * _spinning blocks a second spin and Closeable is false. The end of the turn opens the reward
 * window, releases both flags and starts the countdown again.
 */
#include "client/ravenshot/menu/WheelWindow.h"

#include <cmath>
#include <vector>

#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/TimersManager.h"
#include "client/ravenshot/menu/WheelPrize.h"
#include "client/ravenshot/menu/widgets/Crate.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/random/Random.h"
#include "engine/Device.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The name becomes part of the reward's source, as in "wheel_Free", so changing a name here
// changes that text too. A value outside the enum gives its number.
std::string WheelWindow::WheelTypeName(WheelType type) {
    switch (type) {
        case WheelType::Free:
            return "Free";
        case WheelType::Ads:
            return "Ads";
        case WheelType::Premium:
            return "Premium";
    }
    return std::to_string(static_cast<int>(type));
}

std::int64_t WheelWindow::GetTimeLeftBeforeNextSpin() {
    return MenuClock::SecondsUntilStored(TimersManager::SpinDateKey);
}

void WheelWindow::Awake() {
    for (int i = 0; i < WheelTypeCount; ++i) {
        // The loop index doubles as the enum value, so the enumerators must stay 0 to
        // WheelTypeCount - 1 and match the array slots. Each handler captures its own copy of
        // type.
        const auto type = static_cast<WheelType>(i);
        if (SpinButtons[i]) SpinButtons[i]->onClick.AddListener(*this, [this, type] { Spin(type); });
        if (TabButtons[i]) TabButtons[i]->onClick.AddListener(*this, [this, type] { ShowWheel(type); });
    }
}

void WheelWindow::Show(std::any args) {
    BaseWindow::Show(args);
    // Arguments that hold anything but a WheelType, or nothing, open the Free wheel.
    const auto* type = std::any_cast<WheelType>(&args);
    ShowWheel(type ? *type : WheelType::Free);
    ControlSpinButton();
}

void WheelWindow::OnShown(std::any) {
    WindowShown.Raise(*this);
    // The pulse scales the parent of the Free prize container, whichever wheel is shown.
    engine::GameObject* wheel = PrizeContainers[0] ? PrizeContainers[0]->Parent() : nullptr;
    if (!wheel) return;
    engine::Transform* transform = &wheel->GetTransform();
    auto pulse = engine::tween::NewSequence();
    pulse.Append(engine::tween::Scale(transform, 1.1f, 0.25f).SetEase(engine::tween::Ease::InCubic));
    pulse.Append(engine::tween::Scale(transform, 1.0f, 0.5f).SetEase(engine::tween::Ease::OutCubic));
}

void WheelWindow::ShowWheel(WheelType type) {
    _shown = type;
    for (int i = 0; i < WheelTypeCount; ++i) {
        if (WheelContainers[i]) WheelContainers[i]->SetActive(i == static_cast<int>(type));
    }
}

void WheelWindow::ControlSpinButton() {
    // Only the panel changes here; the buttons stay as they are, and Spin itself refuses a free
    // spin that is not due.
    const bool wait = !FreeSpinAvailable();
    if (CountdownPanel) CountdownPanel->SetActive(wait);
    if (wait) StartTask(Timer());
}

// Rereads the stored time every second instead of counting down by itself, so a changed clock or
// spin date shows at the next tick. It ends by hiding the panel once the time is reached.
engine::Task WheelWindow::Timer() {
    for (;;) {
        const std::int64_t left = GetTimeLeftBeforeNextSpin();
        if (left <= 0) {
            if (CountdownPanel) CountdownPanel->SetActive(false);
            co_return;
        }
        // Minutes are padded to two digits and seconds dropped: 7500 seconds left shows "2h 05m",
        // and the last minute shows "0h 00m".
        const std::int64_t minutes = left % 3600 / 60;
        if (NextSpinText) {
            NextSpinText->SetText(std::to_string(left / 3600) + "h " + (minutes < 10 ? "0" : "") +
                                  std::to_string(minutes) + "m");
        }
        co_await engine::Seconds(1.0);
    }
}

std::vector<std::any> WheelWindow::RewardOf(const WheelPrize& prize, WheelType type) {
    // The fraction is cut, not rounded: 500.9 coins pay 500. Dollars without a positive whole
    // amount fall back to 0 coins, and so does a currency that is neither coins nor dollars. Only
    // a positive coin amount from a wheel other than Premium sets the last element to true.
    const int amount = static_cast<int>(std::trunc(prize.Value));
    const bool dollars = prize.Currency == CurrencyType::dollars && amount > 0;
    const int coins = prize.Currency == CurrencyType::coins ? amount : 0;
    return {static_cast<int>(dollars ? CurrencyType::dollars : CurrencyType::coins), dollars ? amount : coins,
            std::string("wheel_") + WheelTypeName(type), coins > 0 && type != WheelType::Premium};
}

bool WheelWindow::Spin(WheelType type) {
    if (_spinning) return false;
    if (type == WheelType::Free && !FreeSpinAvailable()) return false;
    // Only the Free wheel gets past this block.
    if (type != WheelType::Free) {
        // The Ads wheel needs an advertisement watched and the Premium wheel a payment; this game
        // offers neither, so they say so instead of giving a prize for nothing.
        MessageBoxManager::ShowInfoMessage("Unavailable", "This wheel is not available in this version.",
                                           YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
        return false;
    }
    engine::GameObject* face = PrizeContainers[static_cast<int>(type)].Get();
    std::vector<WheelPrize*> prizes;
    if (face) {
        for (engine::GameObject* child : face->Children()) {
            WheelPrize* prize = child->GetComponent<WheelPrize>();
            // Inactive children and children without a WheelPrize cannot be drawn.
            if (prize && child->ActiveSelf()) prizes.push_back(prize);
        }
    }
    // This check comes before the next spin time is stored, so a wheel without prizes does not use
    // up the free spin.
    if (prizes.empty()) {
        GetDevice().Log().Warning("wheel: the " + WheelTypeName(type) + " wheel has no prize");
        return false;
    }
    // Stored as the spin starts, so that leaving the menu during the turn does not give a second spin.
    MenuClock::StoreTicks(TimersManager::SpinDateKey,
                          MenuClock::NowTicks() + static_cast<std::int64_t>(Hours) * 3600 * MenuClock::TicksPerSecond);
    SoundManager::PlaySound(SoundManager::Sounds::Wheel);
    Closeable = false;
    _spinning = true;
    WheelPrize& chosen =
        *prizes[static_cast<std::size_t>(engine::Random::Current().Range(0, static_cast<int>(prizes.size())))];
    // The angle is brought into 0 to 360 so that the turn is at least three full rounds. A prize
    // at -90 becomes 270 and the face turns 270 + 1080 = 1350 degrees about negative z, which
    // takes back the prize's own angle.
    float angle = std::fmod(chosen.GetGameObject().GetTransform().Rotation().EulerAngles().z, 360.0f);
    if (angle < 0) angle += 360.0f;
    // The reward is either a crate pointer or the list from RewardOf; the reward window receives
    // both through the same argument.
    std::any reward;
    if (chosen.IsCrate && chosen.Crate) {
        reward = chosen.Crate.Get();
    } else {
        reward = RewardOf(chosen, type);
    }

    // The pulse scales the parent while the turn rotates the face, so the two animations work on
    // different transforms. Its first three steps and the pause add up to 3 seconds, the length of
    // the turn, so the last squeeze starts as the wheel stops.
    engine::Transform* wheel = face->Parent() ? &face->Parent()->GetTransform() : nullptr;
    if (wheel) {
        auto pulse = engine::tween::NewSequence();
        pulse.Append(engine::tween::Scale(wheel, 0.9f, 0.25f));
        pulse.Append(engine::tween::Scale(wheel, 1.1f, 0.25f));
        pulse.Append(engine::tween::Scale(wheel, 1.0f, 0.5f));
        pulse.AppendInterval(2.0f);
        pulse.Append(engine::tween::Scale(wheel, 0.9f, 0.25f));
        pulse.Append(engine::tween::Scale(wheel, 1.0f, 0.25f));
    }
    // The window may be destroyed during the turn, so the callback holds a Ref and checks it
    // before touching any member.
    engine::Ref<WheelWindow> self(this);
    engine::tween::RotateAround(&face->GetTransform(), {0.0f, 0.0f, -1.0f}, angle + 1080.0f, 3.0f)
        .SetEase(engine::tween::Ease::InOutCubic)
        .OnComplete([self, reward] {
            if (!self) return;
            MenuManager::ShowWindow(WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious, reward);
            self->_spinning = false;
            self->Closeable = true;
            self->ControlSpinButton();
        });
    return true;
}
