/*
 * Adds the menu's decoration to a canvas that already holds the windows and the top panel. Places
 * are looked up by object path, so this has to run after those parts are built, and a path that
 * isn't found just leaves its decoration out. The entry point makes the background and its switch
 * button, calls the two local helpers for the camera and the sparkles, then fills fields of the
 * menu manager and ends with the reward icons.
 */
#include "scenes/RavenshotMenuEffectsBuilder.h"

#include <string>

#include "client/ravenshot/menu/BackgroundChanger.h"
#include "client/ravenshot/menu/CameraRotater.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/UserInfoMessageBox.h"
#include "client/ravenshot/menu/widgets/BackgroundSwitch.h"
#include "client/ravenshot/menu/widgets/EmissionAnimation.h"
#include "client/ravenshot/menu/widgets/Glitter.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// The pictures made under the reward emitter, named Icon1 to Icon8.
constexpr int kRewardIcons = 8;
// The backgrounds the scenery button goes through; the first is shown when the menu opens.
const char* const kBackgrounds[] = {"RangeDay", "Dusk", "Sky"};

void BuildCamera(engine::Device& device) {
    // The menu camera sweeps slowly across a curve in front of it, from left to right and back.
    engine::GameObject& path = *device.CreateObject("CameraPath");
    auto& curve = path.AddComponent<engine::Spline>();
    // The last point repeats the first, which brings the path back to its start without closing
    // the spline: x runs -6, 0, 6, 0, -6, going out over the higher middle point (y 2.5) and
    // returning over the lower one (y 0.5).
    for (engine::Vec3 point :
         {engine::Vec3{-6.0f, 1.0f, 20.0f}, engine::Vec3{0.0f, 2.5f, 24.0f}, engine::Vec3{6.0f, 1.0f, 20.0f},
          engine::Vec3{0.0f, 0.5f, 18.0f}, engine::Vec3{-6.0f, 1.0f, 20.0f}}) {
        curve.AddPoint(point);
    }
    engine::GameObject& camera = *device.CreateObject("MenuCamera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    auto& rotater = camera.AddComponent<CameraRotater>();
    rotater.Curve = &curve;
    rotater.Speed = 0.02f;
}

void BuildGlitter(engine::Device& device, Widgets& ui, engine::GameObject& canvas) {
    // Sparkles around the weapon and the crate of the reward screen.
    engine::GameObject* screen = canvas.FindChild("Windows/RewardScreen");
    if (!screen) return;
    for (const char* container : {"Weapon", "Crate"}) {
        engine::GameObject* parent = screen->FindChild(container);
        // Each container is looked up by itself, so a missing crate does not cost the weapon its
        // sparkles.
        if (!parent) continue;
        engine::GameObject& object = ui.Rect("Glitter", *parent, {0.0f, 60.0f}, {10.0f, 10.0f}).GetGameObject();
        auto& glitter = object.AddComponent<Glitter>();
        glitter.StartRadius = 60.0f;
        glitter.Distance = 180.0f;
        glitter.MoveSpeed = 1.2f;
        glitter.TurnSpeed = 0.8f;
        glitter.EmissionRate = 0.15f;
        auto sparkle = SolidSprite("sparkle", {255, 250, 200, 255});
        // The callback can run after this build has returned, when the caller's ui is gone, so it
        // makes its own Widgets and captures the sprite by value; the device is held by reference
        // and must outlive it. The written return type matters: a deduced one would return the
        // image by value.
        glitter.ParticleTemplate = [&device, sparkle](engine::GameObject& at) -> engine::ui::Image& {
            Widgets made(device);
            auto& image = made.Picture("Sparkle", at, {0.0f, 0.0f}, {24.0f, 24.0f});
            image.SetSprite(sparkle);
            return image;
        };
    }
}

}  // namespace

void BuildMenuEffects(engine::Device& device, engine::GameObject& canvas, MenuManager& manager) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);

    auto& background = ui.Picture("Background", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform::Of(background.GetGameObject())->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // First among the canvas's children, so the windows and panels are drawn over it.
    background.GetGameObject().SetAsFirstSibling();
    background.GetGameObject().SetActive(false);
    auto& changer = canvas.AddComponent<BackgroundChanger>();
    changer.BackgroundImage = &background;
    // The picture is assigned before this call, so the changer already has it when the first
    // background is asked for.
    changer.SetBackgroundIfNotTheSame(kBackgrounds[0]);
    if (engine::GameObject* top = canvas.FindChild("TopPanel")) {
        auto& button = ui.Button("SceneryButton", *top, {200.0f, 0.0f}, "SCENERY", {180.0f, 80.0f});
        auto& scenery = button.GetGameObject().AddComponent<BackgroundSwitch>();
        scenery.Button = &button;
        scenery.Changer = &changer;
        scenery.Backgrounds.assign(std::begin(kBackgrounds), std::end(kBackgrounds));
    }
    BuildCamera(device);
    BuildGlitter(device, ui, canvas);

    // These paths repeat the names given in BuildTopPanel; if one doesn't match, the manager's
    // field stays as it was.
    if (engine::GameObject* coins = canvas.FindChild("TopPanel/BalancePanel/Coins")) manager.CurrencyView = coins;
    if (engine::GameObject* dollars = canvas.FindChild("TopPanel/BalancePanel/Dollars"))
        manager.SuperCurrencyView = dollars;
    if (engine::GameObject* info = canvas.FindChild("TopPanel/PlayerInfo")) {
        manager.PlayerAvatar = &ui.Picture("Avatar", *info, {-250.0f, 0.0f}, {90.0f, 90.0f});
        // The flag and the profile button sit at the same -250 offset; moving the avatar to the
        // front of the child list keeps them above it.
        manager.PlayerAvatar->GetGameObject().SetAsFirstSibling();
    }
    manager.DefaultAvatar = SolidSprite("default-avatar", {90, 90, 110, 255});
    // The profile box is built inactive, so the search is told to include inactive objects.
    manager.UserInfoBox = canvas.GetComponentInChildren<UserInfoMessageBox>(true);

    engine::GameObject& emitter = ui.Rect("RewardEmitter", canvas, {0.0f, 0.0f}, {10.0f, 10.0f}).GetGameObject();
    auto& emission = emitter.AddComponent<EmissionAnimation>();
    emission.CoinSprite = SolidSprite("coin", {250, 200, 30, 255});
    emission.DollarSprite = SolidSprite("dollar", {60, 200, 80, 255});
    emission.ExpSprite = SolidSprite("experience", {80, 160, 255, 255});
    for (int i = 0; i < kRewardIcons; ++i)
        ui.Picture("Icon" + std::to_string(i + 1), emitter, {0.0f, 0.0f}, {48.0f, 48.0f});
}

}  // namespace scenes
