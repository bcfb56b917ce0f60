/*
 * Builds the preparation and modes windows as trees of widgets and fills the window components'
 * fields with pointers to the parts they drive. Both builders open an awake batch before creating
 * anything, so the components wake with their fields already set when the batch ends at return.
 * Keep new wiring inside the builder, before that return, or a window may wake without it.
 */
#include "scenes/RavenshotWindowsBuilder.h"

#include "client/ravenshot/menu/ModesWindow.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

PreparationWindow& BuildPreparationWindow(engine::Device& device, engine::GameObject& manager) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<PreparationWindow>("PreparationWindow", manager, WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.AnalyticsName = "Preparation";
    window.Transition = BaseWindow::TransitionKind::BlackFlash;
    window.MaxLoadingSteps = PreparationWindow::ServiceLoadSteps;

    engine::GameObject& loading = ui.Fill("Loading", object);
    window.LoadingObject = &loading;
    window.LoadingText = &ui.Label("LoadingText", loading, {0.0f, -300.0f}, {800.0f, 80.0f}, "Connecting...");

    engine::GameObject& message = ui.Fill("Message", object);
    // The window starts on its loading view: the message panel is hidden, and its header and text
    // are left blank for whoever shows it.
    message.SetActive(false);
    window.MessageObject = &message;
    window.MessageHeader = &ui.Label("Header", message, {0.0f, 200.0f}, {900.0f, 90.0f});
    window.MessageText = &ui.Label("Text", message, {0.0f, 60.0f}, {900.0f, 160.0f});
    // Update and reconnect sit on the same spot, so the two would overlap if both were shown. The
    // fields hold the objects rather than the button components, which lets the window switch a
    // whole button on or off.
    window.UpdateButton = &ui.Button("UpdateButton", message, {0.0f, -200.0f}, "UPDATE").GetGameObject();
    window.ReconnectButton = &ui.Button("ReconnectButton", message, {0.0f, -200.0f}, "RECONNECT").GetGameObject();
    return window;
}

ModesWindow& BuildModesWindow(engine::Device& device, engine::GameObject& manager) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<ModesWindow>("ModesWindow", manager, WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.Type = BaseWindow::WindowType::Modes;
    window.AnalyticsName = "Modes";
    window.HasPlayerInfo = true;
    window.Transition = BaseWindow::TransitionKind::FallFromTop;

    engine::GameObject& bottom = ui.Rect("Modes", object, {0.0f, -120.0f}, {1500.0f, 300.0f}).GetGameObject();
    const char* modes[] = {"IronSightButton", "MarksmanButton", "RavenshotButton"};
    const char* labels[] = {"IRON SIGHT", "MARKSMAN", "SNIPER"};
    for (int i = 0; i < 3; ++i) {
        // Centres step by 450: i = 0 gives x = -450, i = 1 gives 0, i = 2 gives 450. The order of
        // ModeButtons follows the names array, so both arrays must stay in step.
        window.ModeButtons.push_back(&ui.Button(modes[i], bottom, {-450.0f + 450.0f * i, 0.0f}, labels[i]));
    }
    // One entry stands for the whole row: the container is pushed, and the three mode buttons move
    // or hide with it.
    window.BottomButtons.push_back(&bottom);
    window.TrainingButton = &ui.Button("TrainingButton", object, {0.0f, -400.0f}, "TRAINING");
    window.BottomButtons.push_back(&window.TrainingButton->GetGameObject());

    engine::GameObject& top = ui.Rect("Timers", object, {0.0f, 300.0f}, {1500.0f, 200.0f}).GetGameObject();
    window.TopButtons.push_back(&top);
    window.QuestButton = &ui.Button("QuestButton", top, {-540.0f, 40.0f}, "QUEST", {300.0f, 72.0f});
    // The icon is the button's own object, not a picture inside it, so hiding the icon hides the
    // button too. The money and wheel icons are wired the same way.
    window.QuestIcon = &window.QuestButton->GetGameObject();
    window.QuestTimerText = &ui.Label("QuestTimer", top, {-540.0f, -40.0f}, {300.0f, 60.0f});
    window.RewardCenterButton = &ui.Button("RewardCenterButton", top, {-180.0f, 40.0f}, "FREE COINS", {300.0f, 72.0f});
    window.MoneyIcon = &window.RewardCenterButton->GetGameObject();
    window.FreeMoneyTimerText = &ui.Label("FreeMoneyTimer", top, {-180.0f, -40.0f}, {300.0f, 60.0f});
    window.TournamentTimerText = &ui.Label("TournamentTimer", top, {180.0f, -40.0f}, {300.0f, 60.0f});
    window.WheelButton = &ui.Button("WheelButton", top, {540.0f, 40.0f}, "WHEEL", {300.0f, 72.0f});
    window.WheelIcon = &window.WheelButton->GetGameObject();
    window.WheelTimerText = &ui.Label("WheelTimer", top, {540.0f, -40.0f}, {300.0f, 60.0f});
    return window;
}

}  // namespace scenes
