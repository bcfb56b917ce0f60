#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>

#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class WheelPrize;

// The prize wheel: a free spin every few hours; a spin turns the wheel onto a prize drawn
// uniformly and hands it to the reward screen.
class WheelWindow : public BaseWindow {
public:
    enum class WheelType : int { Free = 0, Ads = 1, Premium = 2 };
    static constexpr int WheelTypeCount = 3;

    int Hours = 4;
    std::array<engine::Ref<engine::GameObject>, WheelTypeCount> WheelContainers;
    std::array<engine::Ref<engine::GameObject>, WheelTypeCount> PrizeContainers;
    std::array<engine::Ref<engine::ui::Button>, WheelTypeCount> SpinButtons;
    std::array<engine::Ref<engine::ui::Button>, WheelTypeCount> TabButtons;
    engine::Ref<engine::GameObject> CountdownPanel;
    engine::Ref<engine::ui::Text> NextSpinText;

    static std::string WheelTypeName(WheelType type);
    // Seconds to the next free spin; 0 when it is available.
    static std::int64_t GetTimeLeftBeforeNextSpin();
    static bool FreeSpinAvailable() { return GetTimeLeftBeforeNextSpin() <= 0; }

    void Show(std::any args) override;
    void OnShown(std::any args) override;
    float GetShowTransitionTime() const override { return 0.5f; }
    void ShowWheel(WheelType type);
    // False when the wheel does not spin now (a spin runs, the free spin is not due, or the wheel
    // needs what this game does not offer).
    bool Spin(WheelType type);
    void ShowAd() {}

    bool Spinning() const { return _spinning; }
    WheelType Shown() const { return _shown; }
    // The reward list the prize gives on a wheel: [currency, amount, source, counts for tournament].
    static std::vector<std::any> RewardOf(const WheelPrize& prize, WheelType type);

protected:
    void Awake() override;

private:
    void ControlSpinButton();
    engine::Task Timer();

    bool _spinning = false;
    WheelType _shown = WheelType::Free;
};
