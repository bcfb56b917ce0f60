/*
 * Builds two windows: the screen that presents a received item, and the prize wheel. The reward
 * screen has one container each for a weapon, a crate and a currency amount, with an "OK" button
 * shared by them. The wheel window repeats the same set of tab, wheel and spin button for each
 * wheel type, taking the prizes from a constant table. Both builders return the window to the
 * caller with its fields linked to the widgets.
 */
#include "scenes/RavenshotRewardWindowsBuilder.h"

#include <string>

#include "client/ravenshot/menu/ItemRecievedWindow.h"
#include "client/ravenshot/menu/WheelPrize.h"
#include "client/ravenshot/menu/WheelWindow.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotWeaponListBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// One entry on a wheel. The amount is a float because it is passed on to WheelPrize as it stands;
// it is cut to a whole number for the label alone.
struct PrizeFace {
    float value;
    CurrencyType currency;
};

// The faces of the three wheels: eight prizes each, a slot every 45 degrees.
constexpr PrizeFace kFaces[3][8] = {
    {{50, CurrencyType::coins},
     {100, CurrencyType::coins},
     {150, CurrencyType::coins},
     {5, CurrencyType::dollars},
     {200, CurrencyType::coins},
     {250, CurrencyType::coins},
     {300, CurrencyType::coins},
     {10, CurrencyType::dollars}},
    {{100, CurrencyType::coins},
     {200, CurrencyType::coins},
     {300, CurrencyType::coins},
     {10, CurrencyType::dollars},
     {400, CurrencyType::coins},
     {500, CurrencyType::coins},
     {600, CurrencyType::coins},
     {20, CurrencyType::dollars}},
    {{500, CurrencyType::coins},
     {1000, CurrencyType::coins},
     {1500, CurrencyType::coins},
     {25, CurrencyType::dollars},
     {2000, CurrencyType::coins},
     {2500, CurrencyType::coins},
     {3000, CurrencyType::coins},
     {50, CurrencyType::dollars}},
};

}  // namespace

// The order of Containers is part of the contract with the window: 0 is the weapon, 1 the crate
// and 2 the currency. Swapping two of them would show the wrong content for a reward.
ItemRecievedWindow& BuildRewardScreen(engine::Device& device, engine::GameObject& manager) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<ItemRecievedWindow>("RewardScreen", manager, WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.Type = BaseWindow::WindowType::ItemRecieved;
    window.AnalyticsName = "ItemRecieved";
    window.Transition = BaseWindow::TransitionKind::WhiteFlash;
    ui.Shade("Shade", object, {0.0f, 0.0f, 0.0f, 0.7f});
    window.Background = &ui.Picture("Background", object, {0.0f, 0.0f}, {1200.0f, 900.0f});
    window.BackgroundSprites = {SolidSprite("reward-background", {30, 30, 50, 255}),
                                SolidSprite("fortune-background", {70, 20, 80, 255})};
    engine::GameObject& weapon = ui.Fill("Weapon", object);
    window.WeaponCard = &BuildWeaponCard(ui, weapon, "WeaponCard", {0.0f, 60.0f});
    window.Containers[0] = &weapon;
    engine::GameObject& crate = ui.Fill("Crate", object);
    window.CrateImage = &ui.Picture("CratePicture", crate, {0.0f, 120.0f}, {300.0f, 300.0f});
    window.CrateName = &ui.Label("CrateName", crate, {0.0f, -80.0f}, {800.0f, 80.0f});
    window.Containers[1] = &crate;
    engine::GameObject& currency = ui.Fill("Currency", object);
    window.CurrencyImage = &ui.Picture("CurrencyPicture", currency, {0.0f, 220.0f}, {120.0f, 120.0f});
    window.CurrencySprites = {SolidSprite("coins", {250, 200, 30, 255}), SolidSprite("dollars", {60, 200, 80, 255})};
    // The amount slides in from the right; it rests in the middle of its container.
    window.RewardText = &ui.Label("Reward", currency, {0.0f, 0.0f}, {800.0f, 90.0f});
    // The text's own object, so moving the view moves the amount without its container or the
    // currency picture.
    window.RewardView = &window.RewardText->GetGameObject();
    window.Containers[2] = &currency;
    // Runs after the three containers are assigned, since each entry is dereferenced. They all
    // start hidden, and one has to be activated for the screen to show a reward.
    for (auto& container : window.Containers) container->SetActive(false);
    engine::GameObject& ok = ui.Rect("Ok", object, {0.0f, -300.0f}, {320.0f, 72.0f}).GetGameObject();
    // The group sits on a wrapper around the button, not on the button itself, so its settings
    // reach the button and its caption together.
    window.OkGroup = &ok.AddComponent<engine::ui::CanvasGroup>();
    window.OkButton = &ui.Button("OkButton", ok, {0.0f, 0.0f}, "OK");
    return window;
}

WheelWindow& BuildWheelWindow(engine::Device& device, engine::GameObject& manager) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<WheelWindow>("WheelWindow", manager, WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.AnalyticsName = "Wheel";
    window.HasBackButton = true;
    window.Transition = BaseWindow::TransitionKind::FallFromTop;
    const char* names[] = {"Free", "Ads", "Premium"};
    // WheelTypeCount must not exceed the three names or the three rows of kFaces, as both are
    // indexed by type. Tab centres fall at -400, 0 and 400, with 100 between buttons 300 wide.
    for (int type = 0; type < WheelWindow::WheelTypeCount; ++type) {
        const std::string name = names[type];
        window.TabButtons[type] =
            &ui.Button(name + "Tab", object, {-400.0f + 400.0f * type, 380.0f}, name, {300.0f, 72.0f});
        engine::GameObject& container = ui.Fill(name + "Wheel", object);
        // Just the first wheel, "Free", is visible at the start; the others are built in full but
        // inactive.
        container.SetActive(type == 0);
        window.WheelContainers[type] = &container;
        // Prizes hang on a face inside the wheel, so turning the face or the wheel carries the
        // eight labels along.
        engine::GameObject& wheel = ui.Rect("Wheel", container, {0.0f, 40.0f}, {600.0f, 600.0f}).GetGameObject();
        engine::GameObject& face = ui.Rect("Prizes", wheel, {0.0f, 0.0f}, {600.0f, 600.0f}).GetGameObject();
        window.PrizeContainers[type] = &face;
        for (int slot = 0; slot < 8; ++slot) {
            const PrizeFace& slotPrize = kFaces[type][slot];
            // The cast matters: std::to_string on a float would give "50.000000". For type 1, slot
            // 3 the table holds 10 dollars, so the label reads "10 dollars".
            const std::string label = std::to_string(static_cast<int>(slotPrize.value)) +
                                      (slotPrize.currency == CurrencyType::coins ? " coins" : " dollars");
            engine::GameObject& prizeObject =
                ui.Label("Prize" + std::to_string(slot), face, {0.0f, 0.0f}, {240.0f, 60.0f}, label).GetGameObject();
            // A prize's slot is expressed by rotation alone: slot 0 stays at 0 degrees, slot 3 is
            // at 135 and slot 7 at 315. The step of 45 fits eight slots to a full turn, so a
            // different number of prizes needs a different step.
            prizeObject.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f * slot});
            auto& prize = prizeObject.AddComponent<WheelPrize>();
            prize.Description = label;
            prize.Value = slotPrize.value;
            prize.Currency = slotPrize.currency;
        }
        // A child of the container and not of the wheel, so the button shows and hides with its
        // tab but does not turn with the wheel.
        window.SpinButtons[type] = &ui.Button("SpinButton", container, {0.0f, -330.0f}, "SPIN");
    }
    // One countdown serves all the wheels. It hangs on the window, outside the wheel containers,
    // so changing tabs does not hide it.
    engine::GameObject& countdown = ui.Rect("NextSpin", object, {0.0f, -420.0f}, {600.0f, 60.0f}).GetGameObject();
    window.CountdownPanel = &countdown;
    window.NextSpinText = &ui.Label("Time", countdown, {0.0f, 0.0f}, {600.0f, 60.0f});
    countdown.SetActive(false);
    return window;
}

}  // namespace scenes
