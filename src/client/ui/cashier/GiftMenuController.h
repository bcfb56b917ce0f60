#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace engine::ui {
class Button;
}

class DepositWindow;
class GiftWindow;
class IShowableManager;
class RegistrationBonusWindow;

enum class GiftMenuScreen : std::int32_t { Deposit = 0, Registration = 1, DepositAndReg = 2 };

// The deposit and bonus menu: a panel with the deposit offers and the registration bonus as two
// tabs. The main window initiates it once per menu scene; the cashier opens the same panel.
class GiftMenuController : public engine::Behaviour {
public:
    static constexpr const char* NoBonusesTitle = "Bonuses";
    static constexpr const char* NoBonusesText = "There are currently no available bonuses";

    // Scene data.
    engine::Ref<::DepositWindow> DepositWindow;
    engine::Ref<RegistrationBonusWindow> RegistrationGiftWindow;
    engine::Ref<::GiftWindow> GiftWindow;
    engine::Ref<engine::GameObject> ButtonsRoot;
    engine::Ref<engine::ui::Button> DepositGiftButton;
    engine::Ref<engine::ui::Button> RegistrationGiftButton;
    std::shared_ptr<engine::Sprite> ActiveButton;
    std::shared_ptr<engine::Sprite> InactiveButton;
    // Closes the menu.
    engine::Ref<engine::ui::Button> CloseButton;

    void Initiate(IShowableManager& manager);
    void Show(GiftMenuScreen screen);
    void Hide();
    void ShowDepositForm();
    void OnGiftButton(bool isRegGiftAvailable, bool registrationCase);
    void OnRegGiftSelected(bool registrationCase);
    void OnDepositRootClick();
    void OnRegistrationGiftButton() { OnRegGiftSelected(false); }

    void DepositWindow_LoadingEvent(bool succeeded);
    void OnDepositPreprocessCompleted();
    void OnGiftReceived(bool regCase);
    void OnUserInit();
    // The player logged out: what the bonus tab was told for them is forgotten.
    void OnLogout();

    // The screen of the last Show, none before one.
    std::optional<GiftMenuScreen> LastScreen() const { return _lastScreen; }

private:
    void ShowLoading();
    void HideLoading();
    void SetTabs(bool depositOpen);

    IShowableManager* _manager = nullptr;
    std::optional<GiftMenuScreen> _lastScreen;
    engine::Subscription _userInited;
    engine::Subscription _giftReceived;
    engine::Subscription _bonusHidden;
    engine::Subscription _loadingEvent;
    engine::Subscription _preprocessCompleted;
};
