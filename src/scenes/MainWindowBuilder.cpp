/*
 * Builds the main window in layers, where a later sibling lies over an earlier one: header,
 * catalogue grid, start-game card, account menu, then the game popups. The grid is built before
 * the card and the popups because both take it as an argument. Once all the parts exist, the
 * window and the card are given the same how-to-play popup.
 */
#include "scenes/MainWindowBuilder.h"

#include <array>
#include <utility>

#include "client/ui/framework/Animatable.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/lobby/HowToPlayWindow.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/CatalogueGridBuilder.h"
#include "scenes/StartGameCardBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;

// Positions are relative to the header's centre, so moving the header moves the whole bar.
void AddHeader(Widgets& ui, MainWindow& window) {
    GameObject& header = ui.Rect("Header", window.GetGameObject(), {0.0f, 470.0f}, {1040.0f, 120.0f}).GetGameObject();
    window.UserImage = &ui.Picture("UserImage", header, {-470.0f, 0.0f}, {96.0f, 96.0f});
    window.UserName = &ui.Label("UserName", header, {-280.0f, 25.0f}, {260.0f, 40.0f});
    window.FlagImage = &ui.Picture("FlagImage", header, {-390.0f, -25.0f}, {48.0f, 32.0f});
    window.CountryName = &ui.Label("CountryName", header, {-280.0f, -25.0f}, {160.0f, 40.0f});
    window.AvailableMoney = &ui.Label("AvailableMoney", header, {0.0f, 0.0f}, {200.0f, 40.0f});
    // Occupies the same rectangle as the balance label, so the dots can stand in for the amount.
    // The object is stored, not the label, because it is shown and hidden as a whole.
    window._availableMoneyLoadingAnimation =
        &ui.Label("AvailableMoneyLoading", header, {0.0f, 0.0f}, {200.0f, 40.0f}, "...").GetGameObject();
    window._addMoney = &ui.Button("AddMoneyButton", header, {150.0f, 0.0f}, "+", {64.0f, 64.0f});
    window._cashier = &ui.Button("CashierButton", header, {260.0f, 0.0f}, "Cashier", {140.0f, 64.0f});
    window._deposit = &ui.Button("GiftButton", header, {380.0f, 0.0f}, "Bonus", {80.0f, 64.0f});
    // The badge sits on the upper right corner of the bonus button, and its number is created
    // after its picture so that it stays readable on top.
    window.BonusNotificationsImage = &ui.Picture("BonusNotificationsImage", header, {410.0f, 30.0f}, {32.0f, 32.0f});
    window.BonusNotificationText = &ui.Label("BonusNotificationText", header, {410.0f, 30.0f}, {32.0f, 32.0f});
    window.AccountMenuButton = &ui.Button("AccountMenuButton", header, {480.0f, 0.0f}, "Menu", {72.0f, 64.0f});
}

// A column of entries, each labelled with its object's name; closed until the menu button opens it.
void AddAccountMenu(Widgets& ui, MainWindow& window) {
    GameObject& menu =
        ui.Rect("AccountMenu", window.GetGameObject(), {400.0f, 150.0f}, {260.0f, 560.0f}).GetGameObject();
    menu.AddComponent<engine::ui::Image>();
    MainWindow::AccountMenuButtons& entries = window.AccountMenuEntries;
    // Pairs each entry's name with the address of the window field that receives its button. The
    // array is const, but the fields it points to are still written in the loop. A new entry needs
    // a pair here, the array size raised and enough room in the menu.
    const std::array<std::pair<const char*, engine::Ref<engine::ui::Button>*>, 7> list{{
        {"AccountButton", &entries.Account},
        {"CashierButton", &entries.Cashier},
        {"StatisticsButton", &entries.Statistics},
        {"ContactUsButton", &entries.ContactUs},
        {"EmailButton", &entries.Email},
        {"AboutButton", &entries.About},
        {"LogoutButton", &entries.Logout},
    }};
    // Entry i sits at y = 210 - 70 * i, from 210 for the first to -210 for the seventh. With
    // buttons 64 high, that leaves 6 units between neighbours and keeps the column centred in the
    // 560-high menu.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto [name, field] = list[i];
        *field = &ui.Button(name, menu, {0.0f, 210.0f - 70.0f * static_cast<float>(i)}, name, {240.0f, 64.0f});
    }
    menu.SetActive(false);
    window._accountMenu = &menu;
}

}  // namespace

MainWindow& BuildMainWindow(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<MainWindow>("MainWindow", parent);
    GameObject& root = window.GetGameObject();
    AddHeader(ui, window);

    // The grid stays active: its requests run on it.
    OtherGameSubwindow& grid = BuildCatalogueGrid(device, root);
    window._OtherGameSubwindow = &grid;

    StartGameSubwindow& card = BuildStartGameCard(device, root, grid);
    // The account menu drops down over the card.
    AddAccountMenu(ui, window);

    // The popups come last so that they cover everything above. Only howToPlay is taken from the
    // result, as the grid already receives the information window.
    window._howToPlayWindow = BuildGamePopups(device, root, grid).howToPlay;
    // The card was built before the popup existed, so its pointer can only be filled in here.
    card._howToPlayWindow = window._howToPlayWindow;
    return window;
}

}  // namespace scenes
