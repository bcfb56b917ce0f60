#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// Free coins once every few hours, with a live countdown to the next time. The next moment is
// stored ("moneyDateTicks") when the reward is taken.
class RewardCenterMessageBox : public BaseMessageBox {
public:
    static constexpr const char* MoneyDateKey = "moneyDateTicks";
    static constexpr const char* AvailableText = "get money now";
    static constexpr const char* Source = "reward_center_free_money";

    int Reward = 100;
    int Hours = 4;
    engine::Ref<engine::ui::Button> GetMoneyButton;
    engine::Ref<engine::ui::Button> CloseButton;
    engine::Ref<engine::ui::Text> FreeMoneyMessage;
    engine::Ref<engine::ui::Image> FreeMoneyCurrencyIcon;
    engine::Ref<engine::ui::Text> FreeMoneyValue;
    engine::Ref<engine::ui::Image> FreeMoneyBackground;
    // [0] available, [1] waiting.
    std::array<std::shared_ptr<engine::Sprite>, 2> FreeMoneyBackgroundSprites;
    std::vector<engine::Ref<engine::GameObject>> AnimatedObjects;

    void Show(std::any data) override;
    void GetFreeMoney();
    void Close() override;

    static bool Available();
    // Whole seconds to the next reward; 0 when it is available.
    static std::int64_t GetTimeLeftBeforeNextReward();
    // Total hours, then minutes and seconds with two digits: "26:30:00".
    static std::string CountdownText(std::int64_t seconds);

    std::int64_t NextRewardAvailableIn() const { return _nextRewardAvailableIn; }

protected:
    void Awake() override;

private:
    void RefreshOffer();
    engine::Task Countdown();

    std::int64_t _nextRewardAvailableIn = 0;
};
