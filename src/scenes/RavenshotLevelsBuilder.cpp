/*
 * Builds the window in which a two-player level is picked, and two message boxes about levels. The
 * level registry is read first, then sorted into one container of cards per aim type, with a
 * carousel that scrolls the container on view. Window and boxes are finally entered in their
 * managers' tables under their type, which is how the rest of the menu reaches them. Both parts
 * share one awake batch and one widget helper.
 */
#include "scenes/RavenshotLevelsBuilder.h"

#include <string>

#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/menu/CareerLevelInfoMessageBox.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/MultiplayerLevelsWindow.h"
#include "client/ravenshot/menu/NewLevelOpenedMessageBox.h"
#include "client/ravenshot/menu/widgets/LevelButton.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Gives both boxes the same centred 900 by 600 background, already inactive. The caller adds the
// box component and its contents to the returned object.
engine::GameObject& BoxFrame(Widgets& ui, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = ui.Rect(name, parent, {0.0f, 0.0f}, {900.0f, 600.0f}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    object.SetActive(false);
    return object;
}

// The button's object is the card's root, and x is the card's middle within its container. The
// preview hangs on the root and so shows in either state, while the texts are split between an
// unlocked and a locked part. Both parts are left active here, so the card has to switch one of
// them off once it knows the player's state.
void BuildLevelCard(Widgets& ui, engine::GameObject& container, const MultiplayerLevel& level,
                    MultiplayerLevelsWindow& window, float x) {
    engine::ui::Button& button =
        ui.Button("Level" + std::to_string(level.ID), container, {x, 0.0f}, {}, {420.0f, 400.0f});
    engine::GameObject& object = button.GetGameObject();
    auto& card = object.AddComponent<CustomUI::LevelButton>();
    card.Level = level;
    card.CardButton = &button;
    card.LevelsWindow = &window;
    card.PreviewImage = &ui.Picture("Preview", object, {0.0f, 60.0f}, {400.0f, 240.0f});
    engine::GameObject& unlocked = ui.Fill("Unlocked", object);
    card.UnlockedInterface = &unlocked;
    card.NameText = &ui.Label("Name", unlocked, {0.0f, -100.0f}, {400.0f, 50.0f});
    card.CountryNameText = &ui.Label("Country", unlocked, {0.0f, -140.0f}, {400.0f, 40.0f});
    card.DistancesText = &ui.Label("Distances", unlocked, {0.0f, -180.0f}, {400.0f, 40.0f});
    engine::GameObject& locked = ui.Fill("Locked", object);
    card.LockedInterface = &locked;
    card.MinLevelText = &ui.Label("MinLevel", locked, {0.0f, -140.0f}, {400.0f, 50.0f});
}

void BuildWindow(engine::Device& device, Widgets& ui, MenuManager& manager) {
    auto& window = ui.Window<MultiplayerLevelsWindow>("LevelsWindow", manager.GetGameObject(), WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.Type = BaseWindow::WindowType::Levels;
    window.AnalyticsName = "Levels";
    window.HasBackButton = true;
    window.Transition = BaseWindow::TransitionKind::FallFromTop;
    window.Manager = &manager;
    window.ModeName = &ui.Label("ModeName", object, {0.0f, 380.0f}, {900.0f, 80.0f});
    window.ActiveWeaponImage = &ui.Picture("ActiveWeapon", object, {-600.0f, -380.0f}, {300.0f, 120.0f});
    window.ActiveWeaponName = &ui.Label("ActiveWeaponName", object, {-300.0f, -380.0f}, {300.0f, 60.0f});
    window.WeaponButton = &ui.Button("WeaponButton", object, {600.0f, -380.0f}, "WEAPONS");

    LevelManager& levels = LevelManager::Of(device);
    // Read only when the registry is still empty, so levels loaded earlier on this device are kept
    // and not read twice.
    if (levels.MultiplayerLevels.empty()) levels.LoadFrom(device.Resources());
    // Indexed by the numeric value of the aim type, as are the containers made from it. A new aim
    // type needs a name here and a higher loop limit, or its levels get no card.
    const char* names[] = {"IronSightLevels", "MarksmanLevels", "RavenshotLevels"};
    // The carousel's view; the listed aim type's cards are its content.
    engine::RectTransform& view = ui.Rect("Levels", object, {0.0f, 0.0f}, {1600.0f, 420.0f});
    for (int type = 0; type < 3; ++type) {
        engine::GameObject& container =
            ui.Rect(names[type], view.GetGameObject(), {0.0f, 0.0f}, {1600.0f, 420.0f}).GetGameObject();
        // The three containers lie on the same spot, so only the first starts active; switching
        // the type means changing the active container and the carousel's content together.
        container.SetActive(type == 0);
        window.LevelContainers.push_back(&container);
        // Starts afresh for each container and moves on only for a level of the right type, so
        // skipped levels leave no holes. The first three cards stand at -460, 0 and 460, centred
        // in the view, and a fourth would follow at 920, outside it.
        float x = -460.0f;
        for (const MultiplayerLevel& level : levels.MultiplayerLevels) {
            if (static_cast<int>(level.UsedAimType) != type) continue;
            BuildLevelCard(ui, container, level, window, x);
            x += 460.0f;
        }
    }
    auto& carousel = view.GetGameObject().AddComponent<SnapScrollRect>();
    carousel.SetContent(engine::RectTransform::Of(*window.LevelContainers[0]));
    carousel.SetVertical(false);
    // Width plus spacing, 420 + 40, must equal the 460 step between the cards above, or the
    // carousel would come to rest between cards.
    carousel.ElementWidth = 420.0f;
    carousel.ElementsSpacing = 40;
    window.Carousel = &carousel;
    manager.Windows[static_cast<int>(BaseWindow::WindowType::Levels)] = &window;
}

void BuildBoxes(Widgets& ui, MessageBoxManager& boxes) {
    engine::GameObject& levelObject = BoxFrame(ui, boxes.GetGameObject(), "NewLevelBox");
    auto& level = levelObject.AddComponent<NewLevelOpenedMessageBox>();
    level.Animated = true;
    ui.Label("Header", levelObject, {0.0f, 250.0f}, {820.0f, 70.0f}, "NEW LEVEL OPENED");
    level.LevelPreview = &ui.Picture("Preview", levelObject, {0.0f, 90.0f}, {500.0f, 220.0f});
    level.LevelName = &ui.Label("Name", levelObject, {0.0f, -60.0f}, {820.0f, 60.0f});
    level.LevelCountry = &ui.Label("Country", levelObject, {0.0f, -120.0f}, {820.0f, 50.0f});
    level.GoToStoreButton = &ui.Button("GoToStoreButton", levelObject, {-200.0f, -220.0f}, "WEAPONS");
    level.PlayButton = &ui.Button("PlayButton", levelObject, {-200.0f, -220.0f}, "PLAY");
    // The two action buttons share one position, so only one should be active at a time. The order
    // here is store first, then play.
    level.ActionButtons = {&level.GoToStoreButton->GetGameObject(), &level.PlayButton->GetGameObject()};
    level.CloseButton = &ui.Button("CloseButton", levelObject, {200.0f, -220.0f}, "CLOSE");
    boxes.MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::NewLevelOpened)] = &level;

    engine::GameObject& taskObject = BoxFrame(ui, boxes.GetGameObject(), "CareerTaskBox");
    auto& task = taskObject.AddComponent<CareerLevelInfoMessageBox>();
    task.Animated = true;
    task.HeaderText = &ui.Label("Header", taskObject, {0.0f, 250.0f}, {820.0f, 70.0f});
    task.Message = &ui.Label("Message", taskObject, {0.0f, 150.0f}, {820.0f, 100.0f});
    for (int i = 0; i < 3; ++i) {
        // The columns stand at x = -250, 0 and 250, with each reward 80 below its goal; entry i of
        // GoalScores and entry i of Rewards therefore belong together.
        const float x = -250.0f + 250.0f * i;
        task.GoalScores.push_back(&ui.Label("Goal" + std::to_string(i), taskObject, {x, 20.0f}, {220.0f, 60.0f}));
        task.Rewards.push_back(&ui.Label("Reward" + std::to_string(i), taskObject, {x, -60.0f}, {220.0f, 60.0f}));
    }
    task.CloseButton = &ui.Button("CloseButton", taskObject, {0.0f, -220.0f}, "OK");
    boxes.MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::CareerLevelInfo)] = &task;
}

}  // namespace

void BuildRavenshotLevels(engine::Device& device, MenuManager& manager, MessageBoxManager& boxes) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    BuildWindow(device, ui, manager);
    BuildBoxes(ui, boxes);
}

}  // namespace scenes
