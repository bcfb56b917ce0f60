/*
 * Builds the lobby window in which two players are shown facing each other before a match. The
 * local player's box is on the left and visible at once; the opponent's, on the right, begins with
 * a search frame and slots, while the picture, flag, level and weapon wait in inactive panels. All
 * of it hangs in the multiplayer container, itself inactive like the other modes' containers. The
 * window's fields point to these parts, and the menu manager's table gets the finished window
 * last.
 */
#include "scenes/RavenshotLobbyBuilder.h"

#include <string>

#include "client/ravenshot/menu/LobbyWindow.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

constexpr int kSlotCount = 5;
// Serves as the slot's height, the step between slots and the height of the search frame, so one
// slot fills the frame exactly.
constexpr float kSlotHeight = 120.0f;

// Used for both players, so their weapon panels look alike. The returned view only refers to
// widgets that live under the given parent, at a fixed place 150 below its middle.
LobbyWindow::WeaponView BuildWeaponView(Widgets& ui, engine::GameObject& parent) {
    engine::GameObject& object = ui.Rect("Weapon", parent, {0.0f, -150.0f}, {460.0f, 200.0f}).GetGameObject();
    LobbyWindow::WeaponView view;
    view.Name = &ui.Label("Name", object, {0.0f, 70.0f}, {440.0f, 44.0f});
    view.Preview = &ui.Picture("Preview", object, {0.0f, 10.0f}, {300.0f, 80.0f});
    view.ClassImage = &ui.Picture("Class", object, {0.0f, -40.0f}, {160.0f, 30.0f});
    // The stars stand at x = -60, -20, 20 and 60. They are not stored in the view but are children
    // of the class image, so they can be reached, and switched off, through it.
    for (int i = 0; i < 4; ++i) {
        ui.Picture("Star" + std::to_string(i), view.ClassImage->GetGameObject(), {-60.0f + 40.0f * i, 0.0f},
                   {30.0f, 30.0f});
    }
    view.Range = &ui.Label("Range", object, {-150.0f, -80.0f}, {140.0f, 36.0f});
    view.ShotTime = &ui.Label("ShotTime", object, {0.0f, -80.0f}, {140.0f, 36.0f});
    view.Zoom = &ui.Label("Zoom", object, {150.0f, -80.0f}, {140.0f, 36.0f});
    return view;
}

}  // namespace

void BuildRavenshotLobby(engine::Device& device, MenuManager& manager) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<LobbyWindow>("LobbyWindow", manager.GetGameObject(), WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.Type = BaseWindow::WindowType::Lobby;
    window.AnalyticsName = "Lobby";
    window.HasBackButton = true;
    window.Transition = BaseWindow::TransitionKind::BlackFlash;
    window.Manager = &manager;
    window.Audio = &object.AddComponent<engine::AudioSource>();
    window.ClassColors = {
        {0.7f, 0.7f, 0.7f, 1.0f}, {0.2f, 0.5f, 1.0f, 1.0f}, {0.6f, 0.2f, 0.9f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f}};
    window.Background = &ui.Picture("Background", object, {0.0f, 0.0f}, {1920.0f, 1080.0f});

    engine::GameObject& levelPanel = ui.Rect("LevelPanel", object, {0.0f, 380.0f}, {900.0f, 90.0f}).GetGameObject();
    window.LevelName = &ui.Label("LevelName", levelPanel, {0.0f, 0.0f}, {900.0f, 90.0f});

    // The order fixes the indices in ModeContainers. The first entry has to stay "Multiplayer",
    // because everything built below goes into the container at index 0; the others are left empty
    // here.
    const char* modes[] = {"Multiplayer", "Practice", "Tutorial", "Endless"};
    for (const char* mode : modes) {
        engine::GameObject& container = ui.Fill(mode, object);
        container.SetActive(false);
        window.ModeContainers.push_back(&container);
    }
    engine::GameObject& match = *window.ModeContainers[0];

    engine::GameObject& beams = ui.Rect("Beams", match, {0.0f, 0.0f}, {600.0f, 600.0f}).GetGameObject();
    window.Beams = &beams.AddComponent<engine::ui::CanvasGroup>();
    window.Pulse = &ui.Picture("Pulse", match, {0.0f, 0.0f}, {200.0f, 200.0f}).GetGameObject();
    window.VersusIcon = &ui.Label("Versus", match, {0.0f, 0.0f}, {160.0f, 100.0f}, "VS").GetGameObject();

    engine::GameObject& local = ui.Rect("PlayerBox", match, {-500.0f, 0.0f}, {500.0f, 600.0f}).GetGameObject();
    window.PlayerBox = &local;
    window.PlayerAvatar = &ui.Picture("Avatar", local, {0.0f, 180.0f}, {160.0f, 160.0f});
    window.PlayerName = &ui.Label("Name", local, {0.0f, 70.0f}, {460.0f, 50.0f});
    window.PlayerFlag = &ui.Picture("Flag", local, {-100.0f, 10.0f}, {60.0f, 40.0f});
    window.PlayerLevel = &ui.Label("Level", local, {100.0f, 10.0f}, {120.0f, 40.0f});
    window.PlayerWeapon = BuildWeaponView(ui, local);

    engine::GameObject& other = ui.Rect("OpponentBox", match, {500.0f, 0.0f}, {500.0f, 600.0f}).GetGameObject();
    window.OpponentBox = &other;
    engine::GameObject& search = ui.Rect("Search", other, {0.0f, 180.0f}, {160.0f, kSlotHeight}).GetGameObject();
    window.SearchFrame = &search;
    for (int i = 0; i < kSlotCount; ++i) {
        // Slots run downwards at y = 0, -120, -240, -360 and -480, so at first only slot 0 lies
        // within the frame. Moving them all up by 120 brings in the next one.
        engine::RectTransform& slot =
            ui.Rect("Slot" + std::to_string(i), search, {0.0f, -kSlotHeight * i}, {160.0f, kSlotHeight});
        window.Slots.push_back(&slot);
    }
    // Lies on the same middle as the search frame, so the two should not be shown together: the
    // picture takes over when the opponent is known.
    engine::GameObject& picture = ui.Rect("Picture", other, {0.0f, 180.0f}, {160.0f, 160.0f}).GetGameObject();
    picture.SetActive(false);
    window.OpponentPictureContainer = &picture;
    window.OpponentAvatar = &ui.Picture("Avatar", picture, {0.0f, 0.0f}, {160.0f, 160.0f});
    window.OpponentName = &ui.Label("Name", other, {0.0f, 70.0f}, {460.0f, 50.0f});
    window.OpponentKind = &ui.Label("Kind", other, {0.0f, 30.0f}, {460.0f, 36.0f}, LobbyWindow::ComputerText);
    // The text is set already, so marking the opponent as the computer only takes activating this
    // label.
    window.OpponentKind->GetGameObject().SetActive(false);
    engine::GameObject& flagPanel = ui.Rect("FlagPanel", other, {-100.0f, 10.0f}, {60.0f, 40.0f}).GetGameObject();
    window.OpponentFlag = &ui.Picture("Flag", flagPanel, {0.0f, 0.0f}, {60.0f, 40.0f});
    // The panel is switched off, not the picture in it, so the flag appears only when its parent
    // is activated. The level box below works the same way.
    flagPanel.SetActive(false);
    engine::GameObject& levelBox = ui.Rect("LevelPanel", other, {100.0f, 10.0f}, {120.0f, 40.0f}).GetGameObject();
    window.OpponentLevel = &ui.Label("Level", levelBox, {0.0f, 0.0f}, {120.0f, 40.0f});
    levelBox.SetActive(false);
    // This extra panel fills the opponent's box, so the weapon view lands where the local player's
    // does, yet can be hidden as a whole through one object.
    engine::GameObject& weapon = ui.Fill("WeaponPanel", other);
    window.OpponentWeaponContainer = &weapon;
    window.OpponentWeapon = BuildWeaponView(ui, weapon);
    weapon.SetActive(false);

    manager.Windows[static_cast<int>(BaseWindow::WindowType::Lobby)] = &window;
}

}  // namespace scenes
