#include "scenes/RavenshotMatchScene.h"

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/display/UIController.h"
#include "client/ravenshot/common/CameraRotationSync.h"
#include "client/ravenshot/common/NetworkedView.h"
#include "client/ravenshot/common/TargetPositionSync.h"
#include "client/ravenshot/match/AI.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/MatchPictures.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "client/ravenshot/match/RavenshotGameSceneManager.h"
#include "client/ravenshot/match/RotationController.h"
#include "client/ravenshot/match/ScoreController.h"
#include "client/ravenshot/match/ScriptedShooter.h"
#include "client/ravenshot/match/ShootController.h"
#include "client/ravenshot/match/SplashScene.h"
#include "client/ravenshot/match/StartRavenshotSceneManager.h"
#include "client/ravenshot/match/WeaponController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotHudBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// The interface root and the aiming stick, laid out in screen pixels: the computer opponent
// drags the stick at screen positions, and its steering gains are in those pixels.
struct MatchControls {
    engine::ui::Joystick* joystick = nullptr;
    engine::ui::Image* gun = nullptr;
    engine::ui::Image* scope = nullptr;
    engine::ui::Image* flash = nullptr;
    engine::RectTransform* cursor = nullptr;
    engine::RectTransform* zoomed = nullptr;
    engine::ui::Image* zoomedPicture = nullptr;
};

// The interface root, the weapon's pictures and the aiming stick over them, laid out in screen
// pixels: the computer opponent drags the stick at screen positions, and its steering gains are
// in those pixels.
MatchControls BuildMatchControls(engine::Device& device) {
    Widgets widgets(device);
    engine::GameObject& canvas = widgets.Screen("Canvas");
    MatchControls controls;
    controls.scope = &widgets.Picture("Scope", canvas, {0, 0}, {900, 900});
    controls.scope->SetSprite(MatchPictures::Ring());
    controls.scope->SetColor({0, 0, 0, 0.8f});
    controls.gun = &widgets.Picture("Gun", canvas, {0, 0}, {1080, 1920});
    controls.flash = &widgets.Picture("MuzzleFlash", canvas, {0, 0}, {160, 160});
    controls.flash->SetSprite(MatchPictures::Ring());
    controls.flash->SetColor({1, 0.85f, 0.3f, 1});
    // The zoomed view of the hit, framed, below the target on the right: the target and its holes
    // stay in sight, and the view keeps clear of the score bar above and of SHOOT below.
    engine::ui::Image& frame = widgets.Picture("ZoomedView", canvas, {280, -330}, {400, 400});
    frame.SetColor({0.1f, 0.1f, 0.12f, 1});
    controls.zoomed = engine::RectTransform::Of(frame.GetGameObject());
    controls.zoomedPicture = &widgets.Picture("Picture", frame.GetGameObject(), {0, 0}, {360, 360});
    engine::ui::Image& arrow = widgets.Picture("Cursor", canvas, {0, 0}, {72, 72});
    arrow.SetSprite(MatchPictures::Arrow());
    arrow.GetGameObject().SetActive(false);
    controls.cursor = engine::RectTransform::Of(arrow.GetGameObject());
    engine::RectTransform& stick = widgets.Rect("Joystick", canvas, {-300, -650}, {240, 240});
    controls.joystick = &stick.GetGameObject().AddComponent<engine::ui::Joystick>();
    controls.joystick->SetMovementRange(100);
    return controls;
}

// The score bar at the top of the (portrait) screen: each player's row of cells, the local one on
// the left, the totals over them; the decisive cells come in under each row's round 0.
void BuildScoreBar(engine::Device& device, UIController& display, ScoreController& scores) {
    if (!display.InGameUIContainer) return;
    Widgets widgets(device);
    engine::GameObject& inGame = *display.InGameUIContainer;
    engine::GameObject& bar = widgets.Fill("ScoreBar", inGame);
    scores.LocalScoreTable = &widgets.Rect("LocalScores", bar, {-270.0f, 560.0f}, {460.0f, 60.0f}).GetGameObject();
    scores.EnemyScoreTable = &widgets.Rect("EnemyScores", bar, {270.0f, 560.0f}, {460.0f, 60.0f}).GetGameObject();
    scores.LocalTotalScoreText = &widgets.Label("LocalTotal", bar, {-270.0f, 630.0f}, {200.0f, 50.0f});
    scores.EnemyTotalScoreText = &widgets.Label("EnemyTotal", bar, {270.0f, 630.0f}, {200.0f, 50.0f});
    scores.LocalTotalScoreText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    scores.EnemyTotalScoreText->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    scores.PlayerColors = {display.PlayerColors[0], display.PlayerColors[1]};
    scores.LeadingColors = scores.PlayerColors;
}

// The platform manager of the match scene on its own screen, over the display: the abandon
// button, its confirmation, the busy line while the platform answers, and the black cover.
void BuildGameSceneManager(engine::Device& device) {
    Widgets widgets(device);
    engine::GameObject& manager = widgets.Screen("RavenshotGameSceneManager");
    auto& scene = manager.AddComponent<RavenshotGameSceneManager>();
    scene.AbandonButton = &widgets.Button("AbandonButton", manager, {-440.0f, -880.0f}, "LEAVE", {160.0f, 80.0f});
    engine::GameObject& message = widgets.Popup("AbandonMessage", manager);
    widgets.Label("Question", message, {0.0f, 120.0f}, {1000.0f, 100.0f}, "Leave the match?");
    scene.AbandonYesButton = &widgets.Button("YesButton", message, {-200.0f, -60.0f}, "YES");
    scene.AbandonNoButton = &widgets.Button("NoButton", message, {200.0f, -60.0f}, "NO");
    scene.AbandonMessage = &message;
    engine::GameObject& loading = widgets.Rect("LoadingBar", manager, {0.0f, -400.0f}, {600.0f, 80.0f}).GetGameObject();
    widgets.Label("Text", loading, {0.0f, 0.0f}, {600.0f, 80.0f}, "Please wait...");
    scene.LoadingBar = &loading;
    engine::GameObject& black = widgets.Shade("BlackScreen", manager, {0.0f, 0.0f, 0.0f, 1.0f}).GetGameObject();
    black.SetActive(false);
    scene.BlackScreen = &black;
}

}  // namespace

void BuildRavenshotMain(engine::Device& device) {
    engine::GameObject* camera = device.CreateObject("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraRotationSync>();
    camera->AddComponent<NetworkedView>().ViewId = MatchRoom::CameraViewId;
    camera->GetTransform().SetPosition({0, 0, -10});

    engine::GameObject* target = device.CreateObject("Target");
    target->SetTag("Target");
    target->AddComponent<TargetPositionSync>();
    target->AddComponent<NetworkedView>().ViewId = MatchRoom::TargetViewId;
    // The backing shows a little round the picture, behind it.
    engine::GameObject* wood = device.CreateObject("Wood", target);
    wood->GetTransform().SetLocalPosition({0, 0, 0.05f});
    auto& planks = wood->AddComponent<engine::SpriteRenderer>();
    planks.SetSprite(MatchPictures::Wood());
    planks.SetPixelsPerUnit(1.0f / 5.6f);
    planks.SetSortingOrder(-1);
    TargetController::SetTargetGO(target);

    // Movement paths, named by their ids.
    engine::GameObject* curves = device.CreateObject("Curves");
    engine::GameObject* circle = device.CreateObject("1", curves);
    auto& path = circle->AddComponent<engine::Spline>();
    path.AddPoint({-1.5f, 0, 0}, {0, 0.8f, 0});
    path.AddPoint({0, 1.0f, 0}, {0.8f, 0, 0});
    path.AddPoint({1.5f, 0, 0}, {0, -0.8f, 0});
    path.AddPoint({0, -1.0f, 0}, {-0.8f, 0, 0});
    path.SetClosed(true);
    circle->SetActive(false);
    engine::GameObject* line = device.CreateObject("2", curves);
    auto& across = line->AddComponent<engine::Spline>();
    across.AddPoint({-2, 0, 0});
    across.AddPoint({2, 0, 0});
    line->SetActive(false);

    const MatchControls controls = BuildMatchControls(device);
    engine::ui::Joystick& joystick = *controls.joystick;

    // Hierarchy order is initialisation order: the weapon before aiming and the computer (both
    // read the weapon in their own handlers of the same event), the target before the shot.
    engine::GameObject* match = device.CreateObject("Match");
    const auto controller = [&](const char* name) { return device.CreateObject(name, match); };
    controller("MatchController")->AddComponent<MatchController>();
    // The display before the score controller: its MatchFinished handler runs first.
    UIController& display = BuildRavenshotHud(device, *match);
    BuildScoreBar(device, display, controller("ScoreController")->AddComponent<ScoreController>());
    auto& weapons = controller("WeaponController")->AddComponent<WeaponController>();
    weapons.Gun = controls.gun;
    weapons.Scope = controls.scope;
    weapons.MuzzleFlash = controls.flash;
    auto& targets = controller("TargetController")->AddComponent<TargetController>();
    targets.Wood = wood;
    targets.CurvesContainer = curves;
    controller("RotationController")->AddComponent<RotationController>().Cursor = controls.cursor;
    auto& shots = controller("ShootController")->AddComponent<ShootController>();
    shots.ZoomedView = controls.zoomed;
    shots.ZoomedPicture = controls.zoomedPicture;
    controller("AI")->AddComponent<AI>().Joystick = &joystick;
    // A scripted local player only where one was asked for (headless matches, tests, the demo).
    if (ScriptedShooter::HasDefaultScript()) {
        controller("Player")->AddComponent<ScriptedShooter>().Joystick = &joystick;
    }
    match->AddComponent<MainSceneManager>();

    BuildGameSceneManager(device);
}

void BuildRavenshotSplash(engine::Device& device) {
    engine::GameObject* root = device.CreateObject("StartRavenshot");
    auto& start = root->AddComponent<SplashScene>();
    root->AddComponent<StartRavenshotSceneManager>().RavenshotStartPoint = &start;
}

}  // namespace scenes
