#include "scenes/MenuWindows.h"

#include <memory>

#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/account/ContactWindow.h"
#include "client/ui/cashier/CashierWindow.h"
#include "client/ui/cashier/GiftMenuController.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "engine/Device.h"
#include "scenes/AccountWindowsBuilder.h"
#include "scenes/CashierWindowBuilder.h"
#include "scenes/GameLobbyBuilder.h"
#include "scenes/GiftMenuBuilder.h"
#include "scenes/HistoryWindowsBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// A window that so far shows only its name; its own screens come with its builder.
template <class TWindow>
void BuildTitledWindow(Widgets& ui, const char* name, engine::GameObject& parent) {
    auto& window = ui.Window<TWindow>(name, parent);
    ui.Label("Title", window.GetGameObject(), {0.0f, 380.0f}, {800.0f, 60.0f}, window.Name());
}

}  // namespace

MenuWindows BuildMenuWindows(engine::Device& device, engine::GameObject& uiManager) {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    std::shared_ptr<const CountryDB> countries =
        session && session->GetCountryDB() ? session->GetCountryDB() : CountryDB::Load(device.Resources());
    // The windows read their fields when the manager initiates them; nothing wakes before that.
    engine::Device::AwakeBatch batch(device);
    MenuWindows windows;
    windows.login = &BuildLoginWindow(device, uiManager);
    windows.registration = &BuildRegistrationWindow(device, uiManager, countries.get());
    windows.resetPassword = &BuildResetPasswordWindow(device, uiManager);
    windows.main = &BuildMainWindow(device, uiManager);
    BuildGameLobby(device, uiManager);
    Widgets ui(device);
    const CashierWindows money = BuildCashierWindows(device, uiManager);
    BuildGameStatisticWindow(device, uiManager);
    BuildGameEndWindow(device, uiManager);
    ContactWindow& contact = BuildContactWindow(device, uiManager);
    if (OtherGameSubwindow* grid = windows.main->_OtherGameSubwindow.Get())
        grid->_whatsUpController = contact.ChatPanel;
    BuildAboutUsWindow(device, uiManager);
    BuildAccountScreen(device, uiManager);
    // One gift menu for both windows that open it, over all of them.
    GiftMenuController& giftMenu = BuildGiftMenu(device, uiManager);
    windows.main->_giftMenu = &giftMenu;
    money.cashier->_giftMenu = &giftMenu;
    return windows;
}

}  // namespace scenes
