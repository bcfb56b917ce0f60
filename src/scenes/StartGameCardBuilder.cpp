/*
 * Builds the hidden start-game card and wires its texts, buttons and toggle row into the window
 * component. The fixed parts are made at once under one awake batch, while the room-size toggles
 * come later from a factory stored in the window. That factory opens its own batch, because the
 * first one has ended by the time it runs.
 */
#include "scenes/StartGameCardBuilder.h"

#include "client/ui/framework/Animatable.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/lobby/ToggleItemController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kCardSize{1000.0f, 640.0f};
constexpr Vec2 kRoomSizeToggle{120.0f, 72.0f};

// Makes one toggle, off and without a caption. The position is zero because the parent's layout
// group lines the toggles up, and the default button size is replaced with the narrower one.
// Widgets comes by value, so the factory's stored copy is enough to call this.
GameObject& MakeRoomSizeToggle(Widgets ui, GameObject& parent) {
    engine::ui::Toggle& toggle = ui.Toggle("RoomSize", parent, {0.0f, 0.0f}, {}, false);
    engine::RectTransform::Of(toggle.GetGameObject())->SetSizeDelta(kRoomSizeToggle);
    toggle.GetGameObject().AddComponent<ToggleItemController>();
    return toggle.GetGameObject();
}

}  // namespace

StartGameSubwindow& BuildStartGameCard(engine::Device& device, GameObject& mainWindow, OtherGameSubwindow& grid) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    GameObject& card = ui.Rect("StartGameSubwindow", mainWindow, {0.0f, -60.0f}, kCardSize).GetGameObject();
    card.AddComponent<engine::ui::Image>();
    // Gets no animated items, so showing the card has nothing to scale and ends in a frame.
    card.AddComponent<Animatable>();
    // The card stays out of sight until something activates it.
    card.SetActive(false);
    auto& window = card.AddComponent<StartGameSubwindow>();
    // Kept as a pointer to the caller's grid, so the grid has to outlive the card's use of it.
    window.OtherGameSubWindow = &grid;

    window.GameLogo = &ui.Picture("GameLogo", card, {-340.0f, 160.0f}, {240.0f, 240.0f});
    window.GameName = &ui.Label("GameName", card, {120.0f, 260.0f}, {600.0f, 60.0f});
    window.GameGenre = &ui.Label("GameGenre", card, {120.0f, 200.0f}, {600.0f, 40.0f});
    window.GameDescription = &ui.Label("GameDescription", card, {120.0f, 110.0f}, {600.0f, 130.0f});
    ui.Label("PlayersOnlineLabel", card, {-380.0f, 0.0f}, {160.0f, 40.0f}, "Online");
    window.PlayersOnline = &ui.Label("PlayersOnline", card, {-260.0f, 0.0f}, {80.0f, 40.0f}, "0");

    ui.Label("BuyInLabel", card, {-380.0f, -80.0f}, {160.0f, 50.0f}, "Buy-in");
    window.SubstructBuyInButton = &ui.Button("SubstructBuyInButton", card, {-250.0f, -80.0f}, "-", {64.0f, 64.0f});
    window.BuyIn = &ui.Label("BuyIn", card, {-130.0f, -80.0f}, {160.0f, 50.0f});
    window.AddBuyInButton = &ui.Button("AddBuyInButton", card, {-10.0f, -80.0f}, "+", {64.0f, 64.0f});
    ui.Label("PrizeLabel", card, {180.0f, -80.0f}, {160.0f, 50.0f}, "Prize");
    window.PrizePool = &ui.Label("PrizePool", card, {330.0f, -80.0f}, {160.0f, 50.0f});

    ui.Label("PlayersLabel", card, {-380.0f, -170.0f}, {160.0f, 50.0f}, "Players");
    GameObject& sizes = ui.Rect("ToggleRoot", card, {60.0f, -170.0f}, {640.0f, 80.0f}).GetGameObject();
    // With toggles 120 wide and gaps of 16, four take 4 * 120 + 3 * 16 = 528 of the row's 640,
    // packed from the left.
    auto& line = sizes.AddComponent<engine::ui::HorizontalLayoutGroup>();
    line.SetSpacing(16.0f);
    line.SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    window.ToggleRoot = &sizes.AddComponent<engine::ui::ToggleGroup>();
    // The template runs long after this build: it wakes what it makes with its fields set.
    window.ToggleItem = [ui, &device](GameObject& parent) -> GameObject& {
        // The helper is captured by copy because the builder's local one is gone by now. The
        // device is captured by reference, so it must live as long as this function may be called.
        engine::Device::AwakeBatch late(device);
        return MakeRoomSizeToggle(ui, parent);
    };

    window.PlayButton = &ui.Button("PlayButton", card, {-300.0f, -270.0f}, "Play", {260.0f, 72.0f});
    window.PracticeButton = &ui.Button("PracticeButton", card, {0.0f, -270.0f}, "Practice", {260.0f, 72.0f});
    window.HowToPlayButton = &ui.Button("HowToPlayButton", card, {300.0f, -270.0f}, "How to play", {260.0f, 72.0f});
    return window;
}

}  // namespace scenes
