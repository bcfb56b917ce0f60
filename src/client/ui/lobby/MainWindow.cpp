/*
 * Runs the main window: the user header, the balance, the bonus badge, the account menu and the
 * way into the other windows. Initiate wires the buttons once; each Show then resets the display,
 * subscribes to the session and opens a game's start card. Balance and badge are filled by session
 * updates, not by Show, so they stay in their waiting state until the first update arrives.
 * Leaving the account, by logout or by lost access, clears the session data before the login
 * window is asked for.
 */
#include "client/ui/lobby/MainWindow.h"

#include <string>

#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/GamesInfoManager.h"
#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/AboutUsWindow.h"
#include "client/ui/account/AccountScreen.h"
#include "client/ui/account/ContactWindow.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/cashier/CashierWindow.h"
#include "client/ui/cashier/GiftMenuController.h"
#include "client/ui/history/GameStatisticWindow.h"
#include "client/ui/lobby/HowToPlayWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "client/ui/lobby/ShowMobileBonusConfig.h"
#include "client/ui/lobby/StartGameShowConfig.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// A registration gift must be above this to count for the badge: 0 or 0.005 does not, 0.02 does.
constexpr double kGiftThreshold = 0.01;

// Widgets take sprites they may rename; the user's pictures are shared read-only.
std::shared_ptr<engine::Sprite> Writable(const std::shared_ptr<const engine::Sprite>& sprite) {
    // No copy is made, so a change made through the result would show in the user's own picture
    // too. A null picture stays null.
    return std::const_pointer_cast<engine::Sprite>(sprite);
}

// Gives null while there is no session, so callers test the result before they use it.
NetworkManager* Network() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    return session ? session->GetNetworkManager() : nullptr;
}

}  // namespace

void MainWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    // Takes the handler as a member pointer, so one line wires each button. A button the scene
    // leaves unset is skipped.
    auto onClick = [this](const engine::Ref<engine::ui::Button>& button, void (MainWindow::*handler)()) {
        if (button) button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    onClick(AccountMenuButton, &MainWindow::OnAccontMenuButton);
    onClick(AccountMenuEntries.Account, &MainWindow::OnAccountButton);
    onClick(AccountMenuEntries.Cashier, &MainWindow::OnCashierButton);
    onClick(AccountMenuEntries.Statistics, &MainWindow::OnStatisticsButton);
    onClick(AccountMenuEntries.ContactUs, &MainWindow::OnContactUsButton);
    onClick(AccountMenuEntries.Email, &MainWindow::OnEmailButton);
    onClick(AccountMenuEntries.About, &MainWindow::OnAboutButton);
    onClick(AccountMenuEntries.Logout, &MainWindow::OnLogoutButton);
    // This button opens the cashier without touching the account menu; the menu's own cashier
    // entry goes through OnCashierButton, which flips the menu as well.
    if (_cashier) {
        _cashier->onClick.AddListener(*this, [this] {
            if (IShowableManager* windows = ShowableManager()) windows->Show<CashierWindow>();
        });
    }
    if (_deposit) _deposit->onClick.AddListener(*this, [this] { OnGiftIconClick(); });
    if (_addMoney) {
        _addMoney->onClick.AddListener(*this, [this] {
            if (_giftMenu) _giftMenu->Show(GiftMenuScreen::Deposit);
        });
    }
    if (_giftMenu) _giftMenu->Initiate(manager);
    if (_howToPlayWindow) _howToPlayWindow->Initiate();
}

void MainWindow::Show(std::shared_ptr<ShowConfig> config) {
    // A window laid on top and then shown again once the old one has hidden is one show.
    if (GetGameObject().ActiveSelf()) return;
    UiWindow::Show(config);

    // The loader stands in for the balance until OnUpdateData gets one, so an amount from an
    // earlier show is not taken for the current one.
    if (_availableMoneyLoadingAnimation) _availableMoneyLoadingAnimation->SetActive(true);
    if (AvailableMoney) AvailableMoney->GetGameObject().SetActive(false);
    HideBonusNotifications();
    if (_OtherGameSubwindow) _OtherGameSubwindow->ResetWindow();
    FillHeader();

    // Subscribed on every show, since Hide drops the data updates. Without a session the window
    // still opens, with no updates.
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        _updateData = session->OnUpdateData.Add([this](const SessionDataResponse& data) { OnUpdateData(data); });
        _noAccess = session->OnNoAccess.Add([this] { OnNoAccess(); });
    }

    // With no current game, the default game is looked up by name and the grid is asked to switch
    // to it; the start card follows in the callback, once the options have come. With a current
    // game, the card opens at once, but only if the caller passed a start-game config.
    if (GlobalUIManager::CurrentGameId().empty()) {
        NetworkManager* network = Network();
        GameInfoCache* cache = network ? network->GetGameInfoCacheByName(DefaultGameName) : nullptr;
        if (!cache) {
            GetDevice().Log().Warning(std::string("MainWindow :: the catalogue has no ") + DefaultGameName + ".");
        } else if (_OtherGameSubwindow) {
            _OtherGameSubwindow->SwitchFirstTimeToBrixelGame(
                cache->GameID, [this](std::optional<ResponseData<GameOptionsResponse>> response) {
                    BrixelGameOtionsCallback(response);
                });
        }
    } else if (std::dynamic_pointer_cast<StartGameShowConfig>(config)) {
        ShowLastStartGameWindow(config, GlobalUIManager::CurrentGameId());
    }

    // Independent of the branch above, so the bonus offer can open in addition to a start card.
    if (std::dynamic_pointer_cast<ShowMobileBonusConfig>(config) && _giftMenu) {
        _giftMenu->Show(GiftMenuScreen::Registration);
    }
}

// The menu is closed and its flag cleared together, so the first flip after the next show opens
// it. The no-access subscription is kept: losing access leads to the login window even while this
// one is hidden.
void MainWindow::Hide() {
    UiWindow::Hide();
    _updateData.Reset();
    if (_accountMenu) _accountMenu->SetActive(false);
    _isMenuOpen = false;
}

// Names and countries the user data lacks become empty text, which also clears what a former user
// left in the labels.
void MainWindow::FillHeader() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (!session) return;
    const User& user = session->User();
    if (UserName) UserName->SetText(user.UserData().Name.value_or(""));
    if (UserImage) UserImage->SetSprite(Writable(user.GetAvatar()));
    if (CountryName) CountryName->SetText(user.UserData().CountryOfResidence.value_or(""));
    if (FlagImage) FlagImage->SetSprite(Writable(user.GetFlag()));
}

// Opens the default game's card only when the reply is OK and the catalogue still has the game.
// The entry is looked up again here because the reply comes later than the request.
void MainWindow::BrixelGameOtionsCallback(const std::optional<ResponseData<GameOptionsResponse>>& response) {
    NetworkManager* network = Network();
    if (response && response->ServerCode == ErrorCodes::GENERAL_OK && network) {
        if (GameInfoCache* cache = network->GetGameInfoCacheByName(DefaultGameName)) {
            // The options are stored before the card is shown, so that they are in place when it
            // opens.
            if (network->GamesInfo) network->GamesInfo->SetGameOtions(cache->GameID, *response);
            UiWindow::Show<StartGameSubwindow>(
                std::make_shared<StartGameShowConfig>(ShowType::OnTop, cache->GameInfo, cache->Logo, cache->HowToPlay));
        }
    }
    // Reached on failure too, or the loading popup would stay up after a missing or refused reply.
    HideProgressBar();
}

// The passed config only selects this path; the card gets a new one built from the catalogue entry
// for gameId. Without an entry no card opens.
void MainWindow::ShowLastStartGameWindow(const std::shared_ptr<ShowConfig>&, const std::string& gameId) {
    NetworkManager* network = Network();
    GameInfoCache* cache = network ? network->GetGameInfoCache(gameId) : nullptr;
    if (!cache) {
        GetDevice().Log().Warning("MainWindow :: no catalogue entry for the last game " + gameId + ".");
        return;
    }
    UiWindow::Show<StartGameSubwindow>(
        std::make_shared<StartGameShowConfig>(ShowType::OnTop, cache->GameInfo, cache->Logo, cache->HowToPlay));
}

// The gift fields are copied before the balance check, so an update without a balance still
// refreshes the badge.
void MainWindow::OnUpdateData(const SessionDataResponse& data) {
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        User& user = session->User();
        user.DepositGiftAllowed = data.IsDepositGiftAllowed;
        user.RegGift = data.RegistrationGift;
        // Must follow the two assignments, as the count is read from the user and not from the
        // update.
        RefreshBonusCounter();
    }
    // Without a balance the display stays as it is: the last amount, or the loader if none has
    // come since the show.
    if (!data.RealMoneyStatus) return;
    if (AvailableMoney) {
        AvailableMoney->SetText(data.RealMoneyStatus->Available.ToString());
        AvailableMoney->GetGameObject().SetActive(true);
    }
    if (_availableMoneyLoadingAnimation) _availableMoneyLoadingAnimation->SetActive(false);
}

void MainWindow::RefreshBonusCounter() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (!session) return;
    const User& user = session->User();
    // Each kind of gift adds one, whatever its amount. A permitted deposit gift and a registration
    // gift of 5 give 2; no deposit gift and 0.005 give 0, which hides the badge.
    const int count = (user.DepositGiftAllowed ? 1 : 0) + (user.RegGift > kGiftThreshold ? 1 : 0);
    if (count == 0) {
        HideBonusNotifications();
    } else {
        ShowBonusNotifications(count);
    }
}

void MainWindow::ShowBonusNotifications(int label) {
    if (BonusNotificationText) {
        BonusNotificationText->SetText(std::to_string(label));
        BonusNotificationText->GetGameObject().SetActive(true);
    }
    if (BonusNotificationsImage) BonusNotificationsImage->GetGameObject().SetActive(true);
}

// Used for a count of zero and also by Show, before any update has told whether there are gifts.
void MainWindow::HideBonusNotifications() {
    if (BonusNotificationText) {
        BonusNotificationText->SetText("");
        BonusNotificationText->GetGameObject().SetActive(false);
    }
    if (BonusNotificationsImage) BonusNotificationsImage->GetGameObject().SetActive(false);
}

// A toggle, not a close: the menu's entries close it because it is open when they are clicked.
// They flip before showing the next window, because Hide clears the flag and a flip after it would
// open the menu again.
void MainWindow::FlipAccountMenu() {
    _isMenuOpen = !_isMenuOpen;
    if (_accountMenu) _accountMenu->SetActive(_isMenuOpen);
}

void MainWindow::OnAccontMenuButton() { FlipAccountMenu(); }

void MainWindow::OnCashierButton() {
    FlipAccountMenu();
    if (IShowableManager* windows = ShowableManager()) windows->Show<CashierWindow>();
}

// Leaves the menu as it is; Hide closes it if the new window replaces this one.
void MainWindow::OnStatisticsButton() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<GameStatisticWindow>();
}

void MainWindow::OnContactUsButton() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<ContactWindow>();
}

void MainWindow::OnEmailButton() { OnContactUsButton(); }

void MainWindow::OnAccountButton() {
    FlipAccountMenu();
    if (IShowableManager* windows = ShowableManager()) windows->Show<AccountScreen>();
}

void MainWindow::OnAboutButton() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<AboutUsWindow>();
}

void MainWindow::OnGiftIconClick() {
    if (_giftMenu) _giftMenu->Show(GiftMenuScreen::DepositAndReg);
}

// Nothing is cleared yet. The user stays logged in here until the server's reply reaches
// OnLogOutCallBack.
void MainWindow::OnLogoutButton() {
    StartTask(
        VelmoraServices::Logout([this](std::optional<ResponseData<bool>> response) { OnLogOutCallBack(response); }));
}

// The popup goes in every case, but a missing or refused reply leaves the session and the window
// untouched.
void MainWindow::OnLogOutCallBack(const std::optional<ResponseData<bool>>& response) {
    HideProgressBar();
    if (!response || response->ServerCode != ErrorCodes::GENERAL_OK) return;
    LogOutClearing();
    FlipAccountMenu();
    if (IShowableManager* windows = ShowableManager()) windows->Show<LoginWindow>();
}

// A report that comes when nobody is logged in is ignored, so it does not bring up the login
// window again. Unlike a logout, this path asks the server nothing and does not flip the menu.
void MainWindow::OnNoAccess() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (!session || !session->IsLogged()) return;
    LogOutClearing();
    if (IShowableManager* windows = ShowableManager()) windows->Show<LoginWindow>();
}

// Shared by both ways out of the account. Both call it before showing the login window, so that
// window opens on cleared data.
void MainWindow::LogOutClearing() {
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) session->DataClear();
    if (_giftMenu) _giftMenu->OnLogout();
}

void MainWindow::HideProgressBar() {
    if (IShowableManager* windows = ShowableManager()) windows->Hide<LoadingPopup>();
}
