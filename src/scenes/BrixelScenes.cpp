/*
 * Builds a match-3 game's start scene and its game scene in code. The start scene makes the
 * session manager and hands it to the scene's own manager. The game scene makes one GameScene,
 * then one to four boards that each point back to it, then the buttons and the popups, which are
 * filed in popupObjects under GameScene's path constants. Board 0 is the local player's: it alone
 * goes to the scene and gets a TileView and booster buttons. Both builders hold an AwakeBatch for
 * their whole run, so fields can be filled after a component is added.
 */
#include "scenes/BrixelScenes.h"

#include <algorithm>
#include <string>

#include "client/brixel/BoosterBarView.h"
#include "client/brixel/BrixelSceneManager.h"
#include "client/brixel/BrixelStartSceneManager.h"
#include "client/brixel/ExitGamePopup.h"
#include "client/brixel/GameBoard.h"
#include "client/brixel/GameScene.h"
#include "client/brixel/LevelResultPopup.h"
#include "client/brixel/MultiplayerManager.h"
#include "client/brixel/OnlineInput.h"
#include "client/brixel/PlayerUI.h"
#include "client/brixel/RandomSeed.h"
#include "client/brixel/TileView.h"
#include "client/brixel/TimesUpPopup.h"
#include "client/core/SceneType.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "engine/Transform.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "kits/match3/BoosterBar.h"
#include "kits/match3/FxPool.h"
#include "kits/match3/GameUi.h"
#include "kits/match3/SoundPlayer.h"
#include "kits/match3/TilePool.h"
#include "scenes/GameStartLine.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Handed to each board's own tile pool, so a game of four boards builds four pools of this size.
constexpr std::size_t kPoolSize = 48;

// The main camera, looking at the local board (board 0, centred on the origin) from the front. It
// draws to the screen itself (no picture size of its own), so a pointer's screen position maps
// straight to the tile under it. The camera is set before the level is known, so it fits the
// widest and tallest levels; the others' boards stay off to the side, out of view.
engine::Camera& BoardCamera(engine::Device& device) {
    constexpr float kMargin = 0.5f;
    // A tile's edge in world units: sprite pixels divided by pixels per unit. The extents below
    // are whole tiles, 12 across and 10 down.
    constexpr float kTileSize =
        static_cast<float>(kit::match3::TilePool::kSpritePixels) / engine::SpriteRenderer::kDefaultPixelsPerUnit;
    constexpr float kWidth = 12.0f * kTileSize;
    constexpr float kHeight = 10.0f * kTileSize;
    // The board takes at most this share of the screen's height; the bands above and below hold
    // the names, the clock and the booster bar.
    constexpr float kHeightShare = 0.5f;
    engine::GameObject* object = device.CreateObject("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = object->AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    const engine::Vec2 screen = engine::Screen::Of(device).Size();
    // A screen without height would mean a division by zero, so it counts as square.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    // The orthographic size is half the view's height in world units. The first value is what the
    // width needs, the second what the height needs within its share, and the larger one fits
    // both. With a tile edge of 1 they are 6.5 / aspect and 5.5 / 0.5 = 11. A 1080 by 1920 screen
    // has aspect 0.5625 and takes 11.56 for the width; a square one needs 6.5 for the width and
    // takes 11.
    camera.SetOrthographicSize(std::max((kWidth / 2.0f + kMargin) / aspect, (kHeight / 2.0f + kMargin) / kHeightShare));
    return camera;
}

// The path is the key in popupObjects and the name is the object's own, so two calls with
// different keys give two separate popups with the same content.
void ResultPopup(Widgets& ui, engine::GameObject& canvas, GameScene& scene, const char* path, const char* name) {
    engine::GameObject& popup = ui.Popup(name, canvas);
    auto& result = popup.AddComponent<TimesUpPopup>();
    result.winLoseText = &ui.Label("WinLoseText", popup, {0.0f, 300.0f}, {600.0f, 80.0f});
    // Lines are made for the maximum of four boards, whatever the game's real number, at y 150,
    // 80, 10 and -60. Each starts hidden, so an unused line shows nothing.
    for (int i = 0; i < kBrixelMaxBoards; ++i) {
        auto& line = ui.Label("Score" + std::to_string(i), popup, {0.0f, 150.0f - 70.0f * static_cast<float>(i)},
                              {600.0f, 60.0f});
        line.GetGameObject().SetActive(false);
        result.scoreTexts.push_back(&line);
    }
    engine::GameObject& win = ui.Label("WinPanel", popup, {0.0f, 400.0f}, {400.0f, 60.0f}, "*").GetGameObject();
    win.SetActive(false);
    result.winPanel = &win;
    result.exitButton = &ui.Button("ExitButton", popup, {0.0f, -250.0f}, "Exit");
    scene.popupObjects[path] = &popup;
}

// The level-won popup (with its stars) or the level-lost one.
void LevelPopup(Widgets& ui, engine::GameObject& canvas, GameScene& scene, const char* path, const char* name,
                std::string_view title, bool withStars) {
    engine::GameObject& popup = ui.Popup(name, canvas);
    ui.Label("Title", popup, {0.0f, 360.0f}, {600.0f, 80.0f}, title);
    auto& content = popup.AddComponent<LevelResultPopup>();
    // Without stars the entries of content.stars stay unset, so code that reads them has to allow
    // for empty ones. With stars, index 0 stands at x -160 and each further one 160 to the right,
    // which puts index 1 in the middle.
    if (withStars) {
        for (int i = 0; i < LevelResultPopup::kStars; ++i) {
            content.stars[static_cast<std::size_t>(i)] =
                &ui.Picture("Star" + std::to_string(i + 1), popup, {-160.0f + 160.0f * static_cast<float>(i), 240.0f},
                            {120.0f, 120.0f});
        }
    }
    content.levelText = &ui.Label("Level", popup, {0.0f, 120.0f}, {600.0f, 60.0f});
    content.scoreText = &ui.Label("Score", popup, {0.0f, 40.0f}, {600.0f, 60.0f});
    content.goalsText = &ui.Label("Goals", popup, {0.0f, -120.0f}, {600.0f, 240.0f});
    scene.popupObjects[path] = &popup;
}

// The local board's boosters, in the kinds' order, in the band under the board.
void BoosterButtons(Widgets& ui, engine::GameObject& canvas, GameScene& scene, GameBoard& board) {
    // Two parallel tables indexed by booster kind: object names without spaces, and the captions
    // the player reads. The same index selects the entries of view.buttons and view.amounts, so a
    // new order has to be made in both tables and match the kinds.
    static constexpr const char* kNames[BoosterBarView::kKinds] = {"Lollipop", "Bomb", "Switch", "ColorBomb"};
    static constexpr const char* kLabels[BoosterBarView::kKinds] = {"Lollipop", "Bomb", "Switch", "Color bomb"};
    engine::GameObject& bar = ui.Rect("BoosterBar", canvas, {0.0f, -600.0f}, {1000.0f, 100.0f}).GetGameObject();
    auto& view = bar.AddComponent<BoosterBarView>();
    view.scene = &scene;
    view.board = &board;
    for (std::size_t i = 0; i < BoosterBarView::kKinds; ++i) {
        // For four kinds the centres fall at x -375, -125, 125 and 375. At 230 wide that leaves 20
        // between buttons and keeps the row within the bar's 1000.
        auto& button =
            ui.Button(kNames[i], bar, {-375.0f + 250.0f * static_cast<float>(i), 0.0f}, kLabels[i], {230.0f, 90.0f});
        view.buttons[i] = &button;
        view.amounts[i] = &ui.Label("Amount", button.GetGameObject(), {80.0f, 30.0f}, {60.0f, 40.0f}, "0");
    }
}

}  // namespace

void BuildBrixelStart(engine::Device& device) {
    engine::Device::AwakeBatch batch(device);
    device.Log().Info(GameStartLine(device, SceneTypeName(SceneType::ConnectionSceneAndroid)));
    Widgets ui(device);
    engine::GameObject& canvas = ui.Screen("Canvas");
    engine::GameObject* session = device.CreateObject("BrixelSession");
    auto& manager = session->AddComponent<MultiplayerManager>();
    // A child of the session object: it lives as long as the session manager and goes with it.
    device.CreateObject("RefillStream", session)->AddComponent<Brixel::RandomSeed>();
    manager.pingText = &ui.Label("PingText", canvas, {0.0f, 500.0f}, {300.0f, 40.0f});
    manager.messageText = &ui.Label("MessageText", canvas, {0.0f, 0.0f}, {400.0f, 60.0f});
    manager.debugText = &ui.Label("DebugText", canvas, {0.0f, -400.0f}, {600.0f, 300.0f});
    engine::GameObject* sceneObject = device.CreateObject("SceneManager");
    sceneObject->AddComponent<BrixelStartSceneManager>().MultiplayerManager = &manager;
}

void BuildBrixelGame(engine::Device& device) {
    engine::Device::AwakeBatch batch(device);
    // Without a data manager or an InitGame the scene gets two boards. Otherwise there is one per
    // user session, held between 1 and 4: no sessions still give 1, six give 4. The lower bound
    // guarantees board 0, which becomes the scene's local board.
    int boards = 2;
    if (VelmoraDataManager* data = VelmoraDataManager::instance(device); data && data->InitGame) {
        boards = std::clamp(static_cast<int>(data->InitGame->UsersSessions.size()), 1, kBrixelMaxBoards);
    }

    Widgets ui(device);
    engine::GameObject& canvas = ui.Screen("Canvas");
    engine::GameObject* sceneObject = device.CreateObject("GameScene");
    auto& scene = sceneObject->AddComponent<GameScene>();
    // Receives the boards in loop order, so gameBoards[i] is the board at scene position i.
    auto& sync = device.CreateObject("OnlineInput")->AddComponent<OnlineInput>();

    BoardCamera(device);

    // One list feeds both the device's sound player, once, and each board's gameSounds, so a name
    // added here reaches them together.
    const std::vector<std::string> sounds = {"CandyMatch",      "CandyFalling", "Error",       "Honey",
                                             "Syrup",           "Ice",          "Chocolate",   "Marshmallow",
                                             "ChocolateExpand", "Collectable",  "BoosterAward"};
    kit::match3::SoundPlayer::Of(device).AddSounds(sounds);
    for (int i = 0; i < boards; ++i) {
        // The name serves twice: for the board's root in the world and for its panel on the
        // canvas.
        const std::string name = kBrixelBoard + std::to_string(i);
        engine::GameObject* root = device.CreateObject(name);
        root->GetTransform().SetPosition({kBrixelBoardSpacing * static_cast<float>(i), 0.0f, 0.0f});
        engine::GameObject* pools = device.CreateObject("Pools", root);
        auto& tilePool = pools->AddComponent<kit::match3::TilePool>();
        tilePool.Build(kPoolSize);
        auto& fxPool = pools->AddComponent<kit::match3::FxPool>();
        fxPool.Build();
        engine::GameObject* display = device.CreateObject("GameUi", root);
        auto& gameUi = display->AddComponent<kit::match3::GameUi>();
        auto& boosterBar = display->AddComponent<kit::match3::BoosterBar>();
        engine::GameObject* center = device.CreateObject("BoardCenter", root);
        // A world position, not an offset from the root, so it repeats the root's value: for board
        // 2 both are at x 40.
        center->GetTransform().SetPosition({kBrixelBoardSpacing * static_cast<float>(i), 0.0f, 0.0f});

        engine::GameObject* boardObject = device.CreateObject("GameBoard", root);
        auto& board = boardObject->AddComponent<GameBoard>();
        // Position 0 is the local player's. The camera, which looks at the origin, and the booster
        // buttons rely on this too.
        board.isLocal = i == 0;
        board.gameScene = &scene;
        board.gameUi = &gameUi;
        board.boosterBar = &boosterBar;
        board.tilePool = &tilePool;
        board.fxPool = &fxPool;
        board.boardCenter = center;
        board.gameSounds = sounds;

        engine::GameObject& hud = ui.Fill(name, canvas);
        // Two players to a line: boards 0 and 1 at x -300 and 300 on y 560, boards 2 and 3 below
        // them on y 400, since i / 2 is an integer division.
        const float x = -300.0f + 600.0f * static_cast<float>(i % 2);
        const float y = 560.0f - 160.0f * static_cast<float>(i / 2);
        auto& panel = boardObject->AddComponent<PlayerUI>();
        panel.myBoard = &board;
        panel.playerName = &ui.Label("Name", hud, {x, y}, {300.0f, 40.0f});
        panel.playerImage = &ui.Picture("Avatar", hud, {x, y + 60.0f}, {64.0f, 64.0f});
        engine::GameObject& note =
            ui.Label("Disconnected", hud, {x, y - 40.0f}, {300.0f, 40.0f}, "Disconnected").GetGameObject();
        note.SetActive(false);
        panel.disconnectedMessage = &note;
        if (i == 0) {
            scene.gameBoard = &board;
            device.CreateObject("TileView", root)->AddComponent<TileView>().board = &board;
        }
        sync.gameBoards.push_back(&board);
    }

    scene.pauseButton = &ui.Button("PauseButton", canvas, {-400.0f, 640.0f}, "Pause", {160.0f, 60.0f});
    scene.quitButton = &ui.Button("QuitButton", canvas, {400.0f, 640.0f}, "Quit", {160.0f, 60.0f});
    scene.complimentText = &ui.Label("ComplimentText", canvas, {0.0f, 300.0f}, {400.0f, 60.0f});
    engine::GameObject& overlay = ui.Fill("BoosterOverlay", canvas);
    overlay.SetActive(false);
    scene.ingameBoosterPanel = &overlay;
    auto& prompt = ui.Label("BoosterPrompt", canvas, {0.0f, -500.0f}, {600.0f, 60.0f});
    prompt.GetGameObject().SetActive(false);
    scene.ingameBoosterText = &prompt;
    // The loop ran at least once, so gameBoard is set by now; the booster buttons need that board,
    // which is why they come after the loop.
    if (GameBoard* local = scene.gameBoard.Get()) BoosterButtons(ui, canvas, scene, *local);

    // The waiting, settings and error popups are plain panels that get no component of their own
    // here; the scene reaches them by their keys.
    engine::GameObject& waiting = ui.Popup("WaitingForOthersPopup", canvas);
    ui.Label("Message", waiting, {0.0f, 0.0f}, {600.0f, 80.0f}, "Waiting for the other players");
    scene.popupObjects[GameScene::kWaitingPopup] = &waiting;
    ResultPopup(ui, canvas, scene, GameScene::kTimesUpPopup, "TimesUpPopup");
    ResultPopup(ui, canvas, scene, GameScene::kTimesUpPopupMobile, "TimesUpPopupMobile");
    engine::GameObject& settings = ui.Popup("InGameSettingsPopup", canvas);
    ui.Label("Message", settings, {0.0f, 0.0f}, {600.0f, 80.0f}, "Paused");
    scene.popupObjects[GameScene::kSettingsPopup] = &settings;
    engine::GameObject& exit = ui.Popup("ExitGamePopup", canvas);
    ui.Label("Question", exit, {0.0f, 80.0f}, {600.0f, 60.0f}, "Leave this game?");
    auto& exitPopup = exit.AddComponent<ExitGamePopup>();
    exitPopup.scene = &scene;
    exitPopup.exitButton = &ui.Button("ExitButton", exit, {-180.0f, -60.0f}, "Exit", {240.0f, 72.0f});
    exitPopup.resumeButton = &ui.Button("ResumeButton", exit, {180.0f, -60.0f}, "Resume", {240.0f, 72.0f});
    scene.popupObjects[GameScene::kExitPopup] = &exit;
    LevelPopup(ui, canvas, scene, GameScene::kWinPopup, "WinPopup", "Level complete", true);
    LevelPopup(ui, canvas, scene, GameScene::kLosePopup, "LosePopup", "Level failed", false);
    engine::GameObject& error = ui.Popup("ErrorPopup", canvas);
    scene.errorText = &ui.Label("Message", error, {0.0f, 0.0f}, {800.0f, 200.0f});
    scene.popupObjects[GameScene::kErrorPopup] = &error;

    engine::GameObject* managerObject = device.CreateObject("SceneManager");
    auto& manager = managerObject->AddComponent<BrixelSceneManager>();
    // Added after the popups so that, as a later child of the canvas, it covers them once it is
    // switched on. It is opaque black and starts hidden.
    engine::GameObject& black = ui.Fill("BlackScreen", canvas);
    black.AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    black.SetActive(false);
    manager.BlackScreen = &black;
}

void RegisterBrixelScenes(engine::Device& device) {
    device.Scenes().Register(SceneTypeName(SceneType::ConnectionSceneAndroid), BuildBrixelStart);
    device.Scenes().Register(SceneTypeName(SceneType::GameScene2Android), BuildBrixelGame);
    // Both game scenes share one builder, which does not look at the scene's name: the number of
    // boards comes from InitGame or from the default of two.
    device.Scenes().Register(SceneTypeName(SceneType::GameScene2AndroidVsPc), BuildBrixelGame);
}

}  // namespace scenes
