#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/catalogue/DefaultGameName.h"
#include "client/services/GameOptionsResponse.h"
#include "client/services/ResponseData.h"
#include "client/services/SessionDataResponse.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class GiftMenuController;
class HowToPlayWindow;
class OtherGameSubwindow;

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// Where a logged-in player lands: the header (name, avatar, country, flag, the balance that each
// session poll refreshes), the bonus badge, the account menu, the catalogue grid and the start-game
// card. The first show in a run opens the card of the default game. A no-access answer of the
// session poll logs the player out, whatever window is shown.
class MainWindow : public UiWindow {
public:
    // The account menu's entries.
    struct AccountMenuButtons {
        engine::Ref<engine::ui::Button> Account;
        engine::Ref<engine::ui::Button> Cashier;
        engine::Ref<engine::ui::Button> Statistics;
        engine::Ref<engine::ui::Button> ContactUs;
        engine::Ref<engine::ui::Button> Email;
        engine::Ref<engine::ui::Button> About;
        engine::Ref<engine::ui::Button> Logout;
    };

    // Scene data.
    engine::Ref<engine::ui::Button> _cashier;
    engine::Ref<engine::ui::Button> _addMoney;
    engine::Ref<engine::ui::Button> _deposit;
    engine::Ref<engine::ui::Text> UserName;
    engine::Ref<engine::ui::Text> CountryName;
    engine::Ref<engine::ui::Text> BonusNotificationText;
    engine::Ref<engine::ui::Text> AvailableMoney;
    engine::Ref<engine::ui::Image> UserImage;
    engine::Ref<engine::ui::Image> FlagImage;
    engine::Ref<engine::ui::Image> BonusNotificationsImage;
    // Shown while the balance is not known yet.
    engine::Ref<engine::GameObject> _availableMoneyLoadingAnimation;
    engine::Ref<engine::GameObject> _accountMenu;
    engine::Ref<OtherGameSubwindow> _OtherGameSubwindow;
    engine::Ref<GiftMenuController> _giftMenu;
    // The instruction picture that the start-game card opens.
    engine::Ref<HowToPlayWindow> _howToPlayWindow;
    // Opens and closes the account menu.
    engine::Ref<engine::ui::Button> AccountMenuButton;
    AccountMenuButtons AccountMenuEntries;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void Hide() override;

    // The buttons' handlers.
    void OnAccontMenuButton();
    void OnCashierButton();
    void OnStatisticsButton();
    void OnContactUsButton();
    void OnEmailButton();
    void OnAboutButton();
    void OnLogoutButton();
    // Opens the account window (no other control does).
    void OnAccountButton();
    void OnGiftIconClick();

    // Session listeners.
    void OnUpdateData(const SessionDataResponse& data);
    void OnNoAccess();

    void BrixelGameOtionsCallback(const std::optional<ResponseData<GameOptionsResponse>>& response);
    void OnLogOutCallBack(const std::optional<ResponseData<bool>>& response);

    void ShowLastStartGameWindow(const std::shared_ptr<ShowConfig>& showConfig, const std::string& gameId);
    void RefreshBonusCounter();
    void ShowBonusNotifications(int label);
    void HideBonusNotifications();
    void LogOutClearing();
    void HideProgressBar();

    bool IsMenuOpen() const { return _isMenuOpen; }

private:
    void FlipAccountMenu();
    void FillHeader();

    bool _isMenuOpen = false;
    engine::Subscription _updateData;
    engine::Subscription _noAccess;
};
