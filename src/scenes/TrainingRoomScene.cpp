/*
 * Builds the training-room scene: a camera carrying the fight kit, a canvas with its interface and
 * messages, then two manager objects. The managers come last because their fields refer to the
 * camera and widgets made before them. They share the close button, so a change to it affects
 * both.
 */
#include "scenes/TrainingRoomScene.h"

#include <memory>

#include "client/fight/FightGameSceneManager.h"
#include "client/fight/FightKitComponent.h"
#include "client/fight/GameManager.h"
#include "client/fight/MyGifAnimator.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

constexpr engine::Color kFrameColour{0.05f, 0.05f, 0.1f, 0.85f};
constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.5f};

// The waiting animation: four shades of one colour.
std::vector<std::shared_ptr<engine::Texture>> WaitingFrames() {
    std::vector<std::shared_ptr<engine::Texture>> frames;
    for (int i = 0; i < 4; ++i) {
        // Gives 96, 144, 192 and 240 for red and green, with blue fixed at 255, so the frames fade
        // from blue towards white. A fifth frame would reach 288 and wrap round in eight bits.
        const auto level = static_cast<std::uint8_t>(96 + 48 * i);
        frames.push_back(std::make_shared<engine::Texture>(16, 16, engine::Color32{level, level, 255, 255}));
    }
    return frames;
}

}  // namespace

void BuildTrainingRoom(engine::Device& device) {
    Widgets ui(device);

    engine::GameObject& camera = *device.CreateObject("Main Camera");
    auto& kit = camera.AddComponent<FightKitComponent>();
    kit.SetEnabled(false);  // the match manager switches it on when the battle starts
    camera.AddComponent<engine::AudioSource>();

    engine::GameObject& canvas = ui.Screen("Canvas");
    // Holds the controls of the running match. The message frame, the abandon question and the
    // loading bar are put on the canvas beside it, so hiding this object leaves them visible.
    engine::GameObject& hud = ui.Fill("Interface", canvas);
    engine::ui::Toggle& sound = ui.Toggle("SoundToggle", hud, {-440.0f, 860.0f}, "Sound", true);
    engine::ui::Button& abandon = ui.Button("AbandonButton", hud, {400.0f, 860.0f}, "Give up", {220.0f, 72.0f});

    engine::GameObject& animation = ui.Rect("WaitingAnimation", hud, {0.0f, 200.0f}, {96.0f, 96.0f}).GetGameObject();
    auto& raw = animation.AddComponent<engine::ui::RawImage>();
    // The animation must not catch taps meant for what lies beneath it.
    raw.SetRaycastTarget(false);
    auto& animator = animation.AddComponent<MyGifAnimator>();
    animator.myImage = engine::Ref<engine::ui::RawImage>(raw);
    // All four frames are made up front and handed over as shared textures.
    animator.gifFrames = WaitingFrames();

    engine::ui::Image& frame = ui.Picture("MessageFrame", canvas, {0.0f, 0.0f}, {820.0f, 360.0f});
    frame.SetColor(kFrameColour);
    ui.Label("ConnectionText", frame.GetGameObject(), {0.0f, 60.0f}, {780.0f, 200.0f});
    engine::ui::Button& close = ui.Button("CloseButton", frame.GetGameObject(), {0.0f, -120.0f}, "Close");
    // Takes the same place as the close button, so the two overlap if both are shown. The manager
    // gets them separately and can switch them independently.
    engine::GameObject& progress =
        ui.Picture("ProgressBar", frame.GetGameObject(), {0.0f, -120.0f}, {600.0f, 24.0f}).GetGameObject();

    // Created hidden; the scene manager receives the object together with its yes and no buttons.
    // The question lies over the whole canvas, as a popup fills its parent.
    engine::GameObject& confirm = ui.Popup("AbandonMessage", canvas);
    ui.Shade("Shade", confirm, kShade);
    ui.Label("Question", confirm, {0.0f, 120.0f}, {780.0f, 120.0f}, "Give up this match? It counts as a loss.");
    engine::ui::Button& yes = ui.Button("YesButton", confirm, {-180.0f, -40.0f}, "Yes", {300.0f, 72.0f});
    engine::ui::Button& no = ui.Button("NoButton", confirm, {180.0f, -40.0f}, "No", {300.0f, 72.0f});
    // A child of the canvas, not of the interface, and left active here, unlike the abandon
    // question.
    engine::GameObject& loading = ui.Picture("LoadingBar", canvas, {0.0f, -400.0f}, {600.0f, 24.0f}).GetGameObject();

    auto& manager = device.CreateObject("GameManager")->AddComponent<GameManager>();
    // The fields are engine references to objects the scene already has; the manager creates none
    // of these widgets itself.
    manager.mainCamera = engine::Ref<engine::GameObject>(camera);
    manager.soundToggle = engine::Ref<engine::ui::Toggle>(sound);
    manager.musicClip = engine::AudioClip::Create("fight_music", 120.0f);
    manager.youWinClip = engine::AudioClip::Create("announcer_you_win", 2.0f);
    manager.youLoseClip = engine::AudioClip::Create("announcer_you_lose", 2.0f);
    manager.messageFrame = engine::Ref<engine::ui::Image>(frame);
    manager.closeButton = engine::Ref<engine::ui::Button>(close);
    manager.progressBar = engine::Ref<engine::GameObject>(progress);
    // This is the inner interface object, not the canvas, so the message frame is not switched off
    // along with it.
    manager.interfaceCanvas = engine::Ref<engine::GameObject>(hud);

    auto& scene = device.CreateObject("FightGameSceneManager")->AddComponent<FightGameSceneManager>();
    scene.abandonButton = engine::Ref<engine::ui::Button>(abandon);
    scene.AbandonMessage = engine::Ref<engine::GameObject>(confirm);
    scene.abandonYesButton = engine::Ref<engine::ui::Button>(yes);
    scene.abandonNoButton = engine::Ref<engine::ui::Button>(no);
    // The result's close button leaves the scene.
    scene.exitButton = engine::Ref<engine::ui::Button>(close);
    // The scene manager gets this bar, while the match manager has the other one inside the
    // message frame.
    scene.LoadingBar = engine::Ref<engine::GameObject>(loading);
}

}  // namespace scenes
