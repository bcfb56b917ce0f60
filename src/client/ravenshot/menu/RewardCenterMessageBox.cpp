/*
 * Offers a coin reward that becomes available again after a stored moment. RefreshOffer compares
 * that moment with the clock and either enables the button or starts Countdown, which calls
 * RefreshOffer again when it reaches zero. GetFreeMoney opens the reward window, stores the next
 * moment and closes the box.
 */
#include "client/ravenshot/menu/RewardCenterMessageBox.h"

#include <cstdio>

#include "client/ravenshot/data/Weapon.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "engine/Transform.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RewardCenterMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (GetMoneyButton) GetMoneyButton->onClick.AddListener(*this, [this] { GetFreeMoney(); });
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

// A stored value of 0 counts as available, with no wait.
bool RewardCenterMessageBox::Available() {
    const std::int64_t next = MenuClock::StoredTicks(MoneyDateKey);
    return next == 0 || MenuClock::NowTicks() >= next;
}

std::int64_t RewardCenterMessageBox::GetTimeLeftBeforeNextReward() {
    return MenuClock::SecondsUntilStored(MoneyDateKey);
}

// 3725 seconds give "1:02:05", and negative values give "0:00:00". The largest 64-bit input needs
// 23 characters with the terminator, so the buffer is big enough.
std::string RewardCenterMessageBox::CountdownText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void RewardCenterMessageBox::Show(std::any data) {
    BaseMessageBox::Show(std::move(data));
    RefreshOffer();
    for (const auto& object : AnimatedObjects) {
        if (!object) continue;
        engine::Transform& transform = object->GetTransform();
        engine::tween::Kill(&transform);
        transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        engine::tween::Scale(&transform, 1.0f, 1.0f).SetEase(engine::tween::Ease::OutElastic);
    }
}

void RewardCenterMessageBox::RefreshOffer() {
    // Stops a countdown started by an earlier call; otherwise two of them would lower the same
    // counter.
    StopAllTasks();
    const bool available = Available();
    if (GetMoneyButton) GetMoneyButton->SetInteractable(available);
    const engine::Color tint =
        available ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 0.5f};
    if (FreeMoneyCurrencyIcon) FreeMoneyCurrencyIcon->SetColor(tint);
    if (FreeMoneyValue) {
        FreeMoneyValue->SetColor(tint);
        FreeMoneyValue->SetText(std::to_string(Reward));
    }
    if (FreeMoneyBackground) FreeMoneyBackground->SetSprite(FreeMoneyBackgroundSprites[available ? 0 : 1]);
    if (available) {
        // An inactive box starts no countdown, and its message keeps the previous text until the
        // next refresh.
        if (FreeMoneyMessage) FreeMoneyMessage->SetText(AvailableText);
    } else if (GetGameObject().ActiveInHierarchy()) {
        StartTask(Countdown());
    }
}

engine::Task RewardCenterMessageBox::Countdown() {
    _nextRewardAvailableIn = GetTimeLeftBeforeNextReward();
    while (_nextRewardAvailableIn > 0) {
        if (FreeMoneyMessage) FreeMoneyMessage->SetText(CountdownText(_nextRewardAvailableIn));
        co_await engine::Seconds(1.0);
        --_nextRewardAvailableIn;
    }
    // Reads the stored moment again instead of trusting the counter: if the wait is not over by
    // the clock, the button stays disabled.
    RefreshOffer();
}

// Changes no balance itself; currency, amount and source travel in the window's arguments, whose
// order and types matter to the receiver.
void RewardCenterMessageBox::GetFreeMoney() {
    if (!Available()) return;
    // The window manager queues the reward screen behind a running change, so the moment is stored
    // together with a reward that will show.
    MenuManager::ShowWindow(
        MenuManager::WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious,
        std::vector<std::any>{static_cast<int>(CurrencyType::coins), Reward, std::string(Source), true});
    // The cast comes before the multiplication, so the product is 64-bit. With Hours at 4 the wait
    // is 14400 seconds, turned into ticks.
    MenuClock::StoreTicks(MoneyDateKey,
                          MenuClock::NowTicks() + static_cast<std::int64_t>(Hours) * 3600 * MenuClock::TicksPerSecond);
    RefreshOffer();
    Close();
}

void RewardCenterMessageBox::Close() {
    BaseMessageBox::Close();
    // A box that may not close yet keeps its countdown running.
    if (!Closeable) return;
    StopAllTasks();
}
