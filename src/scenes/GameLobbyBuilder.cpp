/*
 * Builds the lobby window's widget tree in one pass and hands the GameLobby pointers to the
 * widgets it works with. Cards, countdown and buttons are children of the window's root, and the
 * parts of a card are children of that card, so switching a card off hides its picture, name and
 * flag together. The opponent's card and the countdown start inactive.
 */
#include "scenes/GameLobbyBuilder.h"

#include "client/ui/lobby/GameLobby.h"
#include "client/ui/lobby/PlayNowController.h"
#include "client/ui/lobby/Timer.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/PlayNowPanelBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// Cards centred at x -250 and 250 with this width span -430 to -70 and 70 to 430, which leaves 140
// units between them for the 100-wide "vs" label.
constexpr Vec2 kCardSize{360.0f, 420.0f};
constexpr Vec2 kAvatarSize{200.0f, 200.0f};
constexpr Vec2 kFlagSize{48.0f, 32.0f};

}  // namespace

// The batch is declared first and so destroyed last: it spans every AddComponent and field
// assignment up to the return.
GameLobby& BuildGameLobby(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& lobby = ui.Window<GameLobby>("GameLobby", parent);
    GameObject& root = lobby.GetGameObject();
    root.AddComponent<engine::ui::Image>();
    lobby.GameName = &ui.Label("GameName", root, {0.0f, 440.0f}, {800.0f, 70.0f});
    ui.Label("PrizeLabel", root, {-80.0f, 360.0f}, {200.0f, 50.0f}, "Prize");
    lobby.Prize = &ui.Label("Prize", root, {80.0f, 360.0f}, {200.0f, 50.0f});

    GameObject& player = ui.Rect("PlayerCard", root, {-250.0f, 60.0f}, kCardSize).GetGameObject();
    lobby.PlayerImage = &ui.Picture("PlayerImage", player, {0.0f, 60.0f}, kAvatarSize);
    lobby.PlayerName = &ui.Label("PlayerName", player, {0.0f, -90.0f}, {340.0f, 50.0f});
    lobby.PlayerFlag = &ui.Picture("PlayerFlag", player, {0.0f, -150.0f}, kFlagSize);

    ui.Label("Versus", root, {0.0f, 60.0f}, {100.0f, 60.0f}, "vs");
    // The searching note and the opponent's card have the same position and size, so one can take
    // the other's place without moving anything. Only one of them should be active at a time.
    GameObject& search = ui.Rect("SearchObject", root, {250.0f, 60.0f}, kCardSize).GetGameObject();
    ui.Label("Searching", search, {0.0f, 0.0f}, {340.0f, 60.0f}, "Searching...");
    lobby.SearchObject = &search;
    GameObject& enemy = ui.Rect("EnemyObject", root, {250.0f, 60.0f}, kCardSize).GetGameObject();
    lobby.EnemyImage = &ui.Picture("EnemyImage", enemy, {0.0f, 60.0f}, kAvatarSize);
    lobby.EnemyName = &ui.Label("EnemyName", enemy, {0.0f, -90.0f}, {340.0f, 50.0f});
    lobby.EnemyFlag = &ui.Picture("EnemyFlag", enemy, {0.0f, -150.0f}, kFlagSize);
    enemy.SetActive(false);
    lobby.EnemyObject = &enemy;

    GameObject& countdown = ui.Rect("Timer", root, {0.0f, -260.0f}, {200.0f, 120.0f}).GetGameObject();
    auto& timer = countdown.AddComponent<Timer>();
    timer._startTime = kLobbyCountdownSeconds;
    timer._countText = &ui.Label("Count", countdown, {0.0f, 0.0f}, {200.0f, 120.0f});
    // Switched off only after the start time and the label are set, so the timer is complete
    // whenever it is activated.
    countdown.SetActive(false);
    lobby._timer = &timer;

    lobby._cancelButton = &ui.Button("CancelButton", root, {0.0f, -400.0f}, "Cancel");
    // Over the rest, so that its tab takes clicks wherever it lies.
    lobby._playNow = &BuildPlayNowPanel(device, root);
    return lobby;
}

}  // namespace scenes
