/*
 * Builds the bubble game's start scene and its game scene in code and registers both under their
 * scene type names. The game builder settles the layers and the number of boards first, then the
 * camera, because the texts over each board are placed by projecting the board through that
 * camera. Each board is a PlayerObject with walls, a frame and its own texts; the first one also
 * gets aiming, input, sound and result panels. The boards are collected in OnlineControls, and the
 * scene manager gets the shared buttons and dialog.
 */
#include "scenes/PlopwoodScenes.h"

#include <algorithm>
#include <string>

#include "client/core/SceneType.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/BoardView.h"
#include "client/plopwood/ExitButton.h"
#include "client/plopwood/OnlineControls.h"
#include "client/plopwood/PlayerIndicator.h"
#include "client/plopwood/PlayerInput.h"
#include "client/plopwood/PlayerObject.h"
#include "client/plopwood/PlopwoodGameSceneManager.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/plopwood/PlopwoodStartSceneManager.h"
#include "client/plopwood/QuitButton.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "kits/bubble/BubbleGameController.h"
#include "kits/bubble/BubbleGridBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// The search for a free layer begins here, so layers 0 to 7 are never renamed.
constexpr int kFirstGameLayer = 8;
constexpr int kMaxBoards = 5;

// The layer of that name, naming the first free one when none has it yet.
int Layer(engine::Device& device, const char* name) {
    int layer = engine::LayerMask::NameToLayer(device, name);
    // A scene built a second time finds the name already set and reuses its layer, so rebuilding
    // does not use up more of them.
    if (layer >= 0) return layer;
    // LayerToName takes no device argument, so the search runs inside this device's scope.
    engine::Device::Scope scope(device);
    for (int candidate = kFirstGameLayer; candidate < 32; ++candidate) {
        if (engine::LayerMask::LayerToName(candidate).empty() &&
            engine::LayerMask::SetLayerName(device, candidate, name)) {
            return candidate;
        }
    }
    // No free layer was left up to 31. Wall checks for this value and then leaves its object on
    // the layer it already has.
    return -1;
}

// A wall is 1 wide and 40 high around y = -10, so it spans y = 10 to -30 and reaches above the top
// row. Since x is the wall's middle, callers pass -0.5 and the board width plus 0.5 to put the
// inner faces exactly on the board's edges.
engine::GameObject& Wall(engine::Device& device, engine::GameObject& board, const char* name, float x, int layer) {
    engine::GameObject* wall = device.CreateObject(name, &board);
    if (layer >= 0) wall->SetLayer(layer);
    wall->GetTransform().SetLocalPosition({x, -10.0f, 0.0f});
    wall->AddComponent<engine::BoxCollider2D>(engine::Vec2{1.0f, 40.0f});
    return *wall;
}

// The board's outline, the walls and the top drawn as one line, under which its balls are shown.
engine::GameObject& BoardFrame(engine::Device& device, engine::GameObject& board) {
    using kit::bubble::BubbleGridBuilder;
    // The lowest point is the underside of a ball whose centre is at the basket's height.
    // BoardCamera uses the same expression, so keep the two in step, or the view will no longer
    // fit the frame.
    constexpr float kBottom = kit::bubble::BubbleGameController::kBasketPosition.y - BubbleGridBuilder::kBallRadius;
    engine::GameObject* view = device.CreateObject("View", &board);
    auto& frame = view->AddComponent<engine::LineRenderer>();
    // The points below are in the board's own space, so the same four fit every board wherever it
    // stands.
    frame.SetUseWorldSpace(false);
    frame.SetWidths(0.08f, 0.08f);
    const engine::Color grey{0.55f, 0.55f, 0.6f, 1.0f};
    frame.SetColors(grey, grey);
    frame.SetSortingOrder(-2);
    // Four points give three strokes: up the left side, along the top and down the right. The
    // bottom stays open.
    frame.SetPositions({{0.0f, kBottom, 0.0f},
                        {0.0f, 0.0f, 0.0f},
                        {BubbleGridBuilder::kWidth, 0.0f, 0.0f},
                        {BubbleGridBuilder::kWidth, kBottom, 0.0f}});
    return *view;
}

// The main camera, looking at the boards side by side from the front. It draws to the screen
// itself (no picture size of its own), so a pointer's screen position maps straight to the world
// point the input board aims at. The boards fill the width; the band above them is left to the
// names, scores and clocks, the band below to the "Change" control.
engine::Camera& BoardCamera(engine::Device& device, int boards) {
    using kit::bubble::BubbleGridBuilder;
    constexpr float kMargin = 1.0f;
    constexpr float kTop = 0.0f;  // the top row hangs from y = 0
    constexpr float kBottom = kit::bubble::BubbleGameController::kBasketPosition.y - BubbleGridBuilder::kBallRadius;
    // The boards take at most this share of the screen's height.
    constexpr float kHeightShare = 0.45f;
    // Boards start at x = 0 and stand one spacing apart, so the span is the gaps plus one board:
    // two boards take 20 plus a board's width, five take 80 plus a board's width.
    const float width = kPlopwoodBoardSpacing * static_cast<float>(boards - 1) + BubbleGridBuilder::kWidth;
    const float height = kTop - kBottom;

    engine::GameObject* object = device.CreateObject("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    // Centred on the whole row of boards and set back to z = -10, since the boards lie at z = 0.
    object->GetTransform().SetPosition({width / 2.0f, (kTop + kBottom) / 2.0f, -10.0f});
    auto& camera = object->AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    const engine::Vec2 screen = engine::Screen::Of(device).Size();
    const float aspect = screen.x / screen.y;
    // The orthographic size is half the visible height, so the half width has to be divided by the
    // aspect to compare with it. On a 1000 by 2000 screen the aspect is 0.5, and a half width of
    // 16 with its margin needs a size of 32. Taking the larger of the two terms keeps both limits:
    // the full width is visible and the boards stay within their share of the height.
    camera.SetOrthographicSize(std::max((width / 2.0f + kMargin) / aspect, (height / 2.0f + kMargin) / kHeightShare));
    return camera;
}

}  // namespace

// The networking manager sits on a session object apart from the canvas, and it gets pointers to
// three texts that start empty. The scene manager is a separate object that only points at it. The
// batch lets all these links be made before either component wakes.
void BuildPlopwoodStart(engine::Device& device) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    engine::GameObject& canvas = ui.Screen("Canvas");
    engine::GameObject* session = device.CreateObject("PlopwoodSession");
    auto& manager = session->AddComponent<PlopwoodMultiplayerManager>();
    // On an object of its own: a second stream removes its object, not the session manager with it.
    device.CreateObject("SeedStream", session)->AddComponent<Plopwood::RandomSeed>();
    manager.pingText = &ui.Label("PingText", canvas, {0.0f, 500.0f}, {300.0f, 40.0f});
    manager.messageText = &ui.Label("MessageText", canvas, {0.0f, 0.0f}, {400.0f, 60.0f});
    manager.debugText = &ui.Label("DebugText", canvas, {0.0f, -400.0f}, {600.0f, 300.0f});
    engine::GameObject* sceneObject = device.CreateObject("SceneManager");
    sceneObject->AddComponent<PlopwoodStartSceneManager>().MultiplayerManager = &manager;
}

// Order matters in here: the layers are needed by the walls and the aiming mask, the board count
// by the camera, and the camera by the texts. The whole build is one awake batch, so components
// may point at each other before any of them wakes.
void BuildPlopwoodGame(engine::Device& device) {
    engine::Device::AwakeBatch batch(device);
    const int ballLayer = Layer(device, "Ball");
    const int borderLayer = Layer(device, "Border");
    // Used when there is no game data yet: the local board and one opponent.
    int boards = 2;
    if (VelmoraDataManager* data = VelmoraDataManager::instance(device); data && data->InitGame) {
        // One session still gives two boards, and seven give five.
        boards = std::clamp(static_cast<int>(data->InitGame->UsersSessions.size()), 2, kMaxBoards);
    }

    const engine::Camera& camera = BoardCamera(device, boards);
    // Screen positions count from the left edge while the texts are placed from the canvas centre.
    // On a screen 1080 wide, a board whose middle projects to 270 gets its texts at x = -270.
    const float screenCentre = engine::Screen::Of(device).Size().x / 2.0f;

    Widgets ui(device);
    engine::GameObject& canvas = ui.Screen("Canvas");
    engine::GameObject* syncObject = device.CreateObject("OnlineControls");
    auto& sync = syncObject->AddComponent<OnlineControls>();

    for (int i = 0; i < boards; ++i) {
        // The board object and its group of texts on the canvas share this name, but they hang
        // under different parents.
        const std::string name = kPlopwoodBoard + std::to_string(i);
        engine::GameObject* boardObject = device.CreateObject(name);
        boardObject->GetTransform().SetPosition({kPlopwoodBoardSpacing * static_cast<float>(i), 0.0f, 0.0f});
        engine::GameObject* container = device.CreateObject("Balls", boardObject);
        Wall(device, *boardObject, "LeftWall", -0.5f, borderLayer);
        Wall(device, *boardObject, "RightWall", kit::bubble::BubbleGridBuilder::kWidth + 0.5f, borderLayer);
        auto& board = boardObject->AddComponent<PlayerObject>();
        board.balls = container;
        BoardFrame(device, *boardObject).AddComponent<BoardView>().board = &board;
        // Board 0 is always the local player's; the block for i == 0 below gives it the parts the
        // other boards do without.
        board.isLocal = i == 0;
        board.id = i;

        engine::GameObject& hud = ui.Fill(name, canvas);
        // Each board's texts stand over the middle of that board.
        const engine::Vec3 middle = boardObject->GetTransform().Position() +
                                    engine::Vec3{kit::bubble::BubbleGridBuilder::kWidth / 2.0f, 0.0f, 0.0f};
        const float x = camera.WorldToScreenPoint(middle).x - screenCentre;
        // Under the row of the scene's controls (y = 600), above the board.
        board.playerImage = &ui.Picture("Avatar", hud, {x, 510.0f}, {64.0f, 64.0f});
        board.playerName = &ui.Label("Name", hud, {x, 450.0f}, {300.0f, 40.0f});
        board.scoreTexts.push_back(&ui.Label("Score", hud, {x, 410.0f}, {300.0f, 40.0f}, "0"));
        board.timeText = &ui.Label("Time", hud, {x, 370.0f}, {300.0f, 40.0f});
        if (i == 0) {
            // The panels made here all lie in the middle of the canvas, so each starts hidden; two
            // active at once would cover each other.
            auto panel = [&](const char* panelName, const char* text) {
                engine::GameObject& object =
                    ui.Label(panelName, hud, {0.0f, 0.0f}, {600.0f, 80.0f}, text).GetGameObject();
                object.SetActive(false);
                return &object;
            };
            board.waitForOthersPanel = panel("WaitForOthers", "Waiting for the others");
            board.winPanel = panel("Win", "You won");
            board.losePanel = panel("Lose", "You lost");
            board.tiePanel = panel("Tie", "A tie");
            board.disconnectionPanel = panel("Disconnected", "Connection lost");
            board.changeControl = &ui.Button("Change", hud, {x, -560.0f}, "Change", {160.0f, 60.0f});
            auto& sounds = boardObject->AddComponent<engine::AudioSource>();
            // Keeps the source silent when the scene starts; the launch clip is handed to the
            // board separately.
            sounds.SetPlayOnAwake(false);
            board.launchSource = &sounds;
            board.launchClip = engine::AudioClip::Create("plopwood_launch", 0.25f);

            // A child of the board, and a separate object from the frame's view, so each has a
            // line renderer of its own.
            engine::GameObject* aimObject = device.CreateObject("Indicator", boardObject);
            auto& line = aimObject->AddComponent<engine::LineRenderer>();
            line.SetWidths(0.1f, 0.1f);
            auto& indicator = aimObject->AddComponent<PlayerIndicator>();
            indicator.playerObject = &board;
            // Both layers go into one mask, so aiming can hit balls as well as walls. With Ball on
            // layer 8 and Border on 9, bits 8 and 9 are set.
            indicator.hitLayer = engine::LayerMask::Of(ballLayer) | engine::LayerMask::Of(borderLayer);
            indicator.finalIndicaotor = device.CreateObject("Marker", boardObject);
            auto& input = boardObject->AddComponent<PlayerInput>();
            // The board, its input and its indicator point at one another. All of them live on the
            // board object or its children, so they go away together.
            input.player = &board;
            input.indicator = &indicator;
            board.indicator = &indicator;
            board.input = &input;
        }
        // Boards are added in loop order, so an entry's index here equals that board's id.
        sync.playerObjects.push_back(&board);
    }

    engine::GameObject* sceneObject = device.CreateObject("SceneManager");
    auto& manager = sceneObject->AddComponent<PlopwoodGameSceneManager>();
    manager._abandonButton = &ui.Button("AbandonButton", canvas, {-400.0f, 600.0f}, "Give up", {160.0f, 60.0f});
    manager.exitButton = &ui.Button("ExitButton", canvas, {400.0f, 600.0f}, "Exit", {160.0f, 60.0f});
    engine::GameObject& dialog = ui.Popup("AbandonMessage", canvas);
    ui.Label("Question", dialog, {0.0f, 80.0f}, {600.0f, 60.0f}, "Give up this game?");
    manager.AbandonMessage = &dialog;
    manager.abandonYesButton = &ui.Button("YesButton", dialog, {-120.0f, -40.0f}, "Yes", {160.0f, 60.0f});
    manager.abandonNoButton = &ui.Button("NoButton", dialog, {120.0f, -40.0f}, "No", {160.0f, 60.0f});
    manager.LoadingBar = &ui.Label("LoadingBar", canvas, {0.0f, -600.0f}, {400.0f, 40.0f}, "...").GetGameObject();

    // The quit choice: a small panel under its button, so the exit control stays in reach.
    engine::GameObject& quitPanel = ui.Rect("QuitPanel", canvas, {0.0f, 520.0f}, {300.0f, 80.0f}).GetGameObject();
    ui.Button("QuitButton", quitPanel, {0.0f, 0.0f}, "Leave the room", {280.0f, 60.0f})
        .GetGameObject()
        .AddComponent<QuitButton>();
    // Hidden until it is asked for. It is built before the menu button because the ExitButton
    // below keeps a pointer to it.
    quitPanel.SetActive(false);
    ui.Button("MenuButton", canvas, {0.0f, 600.0f}, "Quit", {160.0f, 60.0f})
        .GetGameObject()
        .AddComponent<ExitButton>()
        .Panel = &quitPanel;
}

// Both game scenes use the same builder, which does not look at which of the two is loading; any
// difference between them has to come from the game data or the components.
void RegisterPlopwoodScenes(engine::Device& device) {
    device.Scenes().Register(SceneTypeName(SceneType::LobbyAndroid), BuildPlopwoodStart);
    device.Scenes().Register(SceneTypeName(SceneType::Android2), BuildPlopwoodGame);
    device.Scenes().Register(SceneTypeName(SceneType::Android1), BuildPlopwoodGame);
}

}  // namespace scenes
