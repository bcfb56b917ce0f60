/*
 * Assembles the menu by calling the window and box builders and wiring their results into one menu
 * manager and one message box manager. The order carries dependencies: the modes window comes
 * early because the rating, career and crates builders take its object, and the effects come late
 * because they search the canvas by path. The order of the canvas's children also decides what
 * covers what: windows, then top panel, then message boxes, then the transition picture.
 */
#include "scenes/RavenshotMenuScene.h"

#include "client/ravenshot/menu/AddEnergyMessageBox.h"
#include "client/ravenshot/menu/CareerWindow.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/ModesWindow.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "client/ravenshot/menu/ItemRecievedWindow.h"
#include "client/ravenshot/menu/TimersManager.h"
#include "client/ravenshot/menu/WheelWindow.h"
#include "client/ravenshot/menu/UserInfoMessageBox.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "client/ravenshot/service/ConnectionChecker.h"
#include "client/ravenshot/service/RequestManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "client/ravenshot/menu/CareerWindow.h"
#include "client/ravenshot/menu/CratesWindow.h"
#include "client/ravenshot/menu/RatingWindow.h"
#include "scenes/RavenshotCareerWindowBuilder.h"
#include "scenes/RavenshotCratesWindowBuilder.h"
#include "scenes/RavenshotMenuEffectsBuilder.h"
#include "scenes/RavenshotLevelsBuilder.h"
#include "scenes/RavenshotLobbyBuilder.h"
#include "scenes/RavenshotMessageBoxBuilder.h"
#include "scenes/RavenshotRatingWindowBuilder.h"
#include "scenes/RavenshotProfileBoxBuilder.h"
#include "scenes/RavenshotPurchaseBoxesBuilder.h"
#include "scenes/RavenshotRewardBoxesBuilder.h"
#include "scenes/RavenshotRewardWindowsBuilder.h"
#include "scenes/RavenshotWeaponListBuilder.h"
#include "scenes/RavenshotWindowsBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// The object names used here matter elsewhere: BuildMenuEffects finds TopPanel, BalancePanel with
// Coins and Dollars, and PlayerInfo by path. Renaming one raises no error; the matching counter,
// avatar or scenery button is just left out.
void BuildTopPanel(Widgets& ui, engine::GameObject& canvas, MenuManager& manager) {
    engine::RectTransform& panel = ui.Rect("TopPanel", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    // The anchors span the full width and the top eighth of the height, for example 135 units on a
    // canvas 1080 high. The zero size delta then keeps the panel exactly on its anchors.
    panel.SetAnchors({0.0f, 0.875f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0.0f, 0.0f});
    manager.HeadCrossScreenPanel = &panel;
    engine::GameObject& top = panel.GetGameObject();

    auto& back = ui.Button("BackButton", top, {-800.0f, 0.0f}, "BACK", {160.0f, 100.0f});
    // Starts hidden. The manager gets both the object, for showing and hiding, and the button
    // itself.
    back.GetGameObject().SetActive(false);
    manager.BackButton = &back.GetGameObject();
    manager.BackButtonWidget = &back;

    engine::GameObject& balance = ui.Rect("BalancePanel", top, {600.0f, 0.0f}, {500.0f, 100.0f}).GetGameObject();
    manager.BalancePanel = &balance.AddComponent<engine::ui::CanvasGroup>();
    ui.Label("Coins", balance, {-120.0f, 0.0f}, {240.0f, 80.0f}, "0");
    ui.Label("Dollars", balance, {120.0f, 0.0f}, {240.0f, 80.0f}, "0");

    engine::GameObject& info = ui.Rect("PlayerInfo", top, {-300.0f, 0.0f}, {600.0f, 100.0f}).GetGameObject();
    manager.PlayerInfo = &info.AddComponent<engine::ui::CanvasGroup>();
    manager.CountryIcon = &ui.Picture("Flag", info, {-250.0f, 0.0f}, {80.0f, 60.0f});
    manager.LvlText = &ui.Label("Level", info, {-150.0f, 0.0f}, {100.0f, 80.0f});
    // Has no caption and lies over the flag at the same offset; being made after the flag, it is
    // on top of it.
    manager.ProfileButton = &ui.Button("ProfileButton", info, {-250.0f, 0.0f}, {}, {100.0f, 100.0f});
    auto& bar = ui.Picture("ExpBar", info, {100.0f, 0.0f}, {360.0f, 30.0f});
    auto& filler = bar.GetGameObject().AddComponent<BarFiller>();
    filler.FillImage = &bar;
    manager.ExpFiller = &filler;
}

}  // namespace

void BuildRavenshotMenu(engine::Device& device) {
    // Opened before the first object is made and held until the function returns, so it spans the
    // wiring below as well. Some of the builders called here open a batch of their own inside it.
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);

    // The score-service client is the start scene's; a menu opened on its own brings one.
    if (!RequestManager::Instance()) device.CreateObject("ScoreService")->AddComponent<RequestManager>();

    engine::GameObject& canvas = ui.Screen("Canvas");
    engine::GameObject& windows = ui.Fill("Windows", canvas);
    auto& manager = windows.AddComponent<MenuManager>();
    manager.Preparation = &BuildPreparationWindow(device, windows);
    ModesWindow& modes = BuildModesWindow(device, windows);
    manager.Windows[static_cast<int>(BaseWindow::WindowType::Modes)] = &modes;
    ItemRecievedWindow& reward = BuildRewardScreen(device, windows);
    manager.Windows[static_cast<int>(BaseWindow::WindowType::ItemRecieved)] = &reward;
    WheelWindow& wheel = BuildWheelWindow(device, windows);
    modes.Wheel = &wheel;
    // A braced list in a range-for needs one element type, hence the casts to the base class. A
    // further window that needs the manager has to be added here or set separately, as the next
    // three are.
    for (BaseWindow* window : {static_cast<BaseWindow*>(manager.Preparation.Get()), static_cast<BaseWindow*>(&modes),
                               static_cast<BaseWindow*>(&reward), static_cast<BaseWindow*>(&wheel)}) {
        window->Manager = &manager;
    }

    BuildTopPanel(ui, canvas, manager);
    // These three builders take the modes window's object besides the common parent, so they can't
    // move above BuildModesWindow.
    BuildRatingWindow(device, windows, modes.GetGameObject()).Manager = &manager;
    CareerWindow& career = BuildCareerWindow(device, windows, modes.GetGameObject());
    career.Manager = &manager;
    BuildCratesWindow(device, windows, modes.GetGameObject()).Manager = &manager;

    engine::GameObject& boxes = ui.Fill("MessageBoxes", canvas);
    auto& boxManager = boxes.AddComponent<MessageBoxManager>();
    // Made before any box in this parent, so boxes added to the same parent later lie over the
    // half-transparent shade, while the windows and the top panel lie under it.
    engine::GameObject& blocker = ui.Shade("Blocker", boxes, {0.0f, 0.0f, 0.0f, 0.5f}).GetGameObject();
    blocker.SetActive(false);
    boxManager.Blocker = &blocker;
    // The slot is the enum value of the box type, so a box stored under another type's value would
    // be found as that type.
    boxManager.MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::UserInfo)] =
        &BuildProfileBox(device, boxes);
    BuildRavenshotWeaponList(device, manager, boxManager);
    BuildRavenshotLevels(device, manager, boxManager);
    BuildRavenshotLobby(device, manager);
    BuildRavenshotRewardBoxes(device, boxManager);
    BuildRavenshotPurchaseBoxes(device, boxManager);
    // Looked up only after the box builders above have run. The slot holds the base type; if it is
    // empty or holds another kind of box, the cast gives null and the career window is left
    // without an energy box to serve.
    if (auto* energy = dynamic_cast<AddEnergyMessageBox*>(
            boxManager.MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::IncreaseEnergy)].Get())) {
        career.ServeEnergyBox(*energy);
    }
    boxManager.MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::YesNoCancel)] =
        &BuildInfoMessageBox(device, boxes);

    auto& flash = ui.Picture("TransitionImage", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(flash.GetGameObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Stretched over the whole canvas and above the boxes, so it starts with alpha 0 to let the
    // menu show through.
    flash.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    manager.TransitionImage = &flash;

    // Needs the top panel, the reward screen and the profile box to exist already, since it looks
    // all of them up under the canvas.
    BuildMenuEffects(device, canvas, manager);
    device.CreateObject("Timers")->AddComponent<TimersManager>();
    // The reachability probe: the levels window asks it before a match, and its repeated failures
    // are the menu's disconnect.
    device.CreateObject("ConnectionChecker")->AddComponent<ConnectionChecker>().ProbeOnStart = true;
}

}  // namespace scenes
