/*
 * Builds the object tree a board needs and drives it by stepping the device itself, so a match
 * runs without a window. Load must come before Start, and both before moves are played. Play and
 * PlayScripted hand moves to the board only while it is quiet, and Settle is the wait for that
 * state. The methods that act on the board enter the device's scope first, so several devices can
 * be used in turn.
 */
#include "client/brixel/BoardSimulation.h"

#include "client/brixel/HeadlessBoardScene.h"
#include "client/brixel/LevelToJson.h"
#include "client/brixel/RandomSeed.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Camera.h"
#include "kits/match3/SoundPlayer.h"

BoardSimulation::BoardSimulation(engine::Device& device, Options options) : _device(device), _options(options) {
    engine::Device::Scope scope(_device);
    // The refill stream belongs to the device, so a second board on the same device finds and
    // shares the first one's. It is not placed under _root and therefore outlives this simulation.
    if (_options.refillStream && !Brixel::RandomSeed::instance(_device)) {
        engine::GameObject* seeds = _device.CreateObject("RandomSeed");
        seeds->AddComponent<Brixel::RandomSeed>().Initialize();
    }
    // Parent of all objects made below except the camera, so destroying it removes them together.
    _root = _device.CreateObject("Board" + std::to_string(_options.playerId));
    engine::GameObject* pools = _device.CreateObject("Pools", _root);
    auto& tilePool = pools->AddComponent<kit::match3::TilePool>();
    tilePool.Build(_options.poolSize);
    auto& fxPool = pools->AddComponent<kit::match3::FxPool>();
    fxPool.Build();
    engine::GameObject* ui = _device.CreateObject("GameUi", _root);
    auto& gameUi = ui->AddComponent<kit::match3::GameUi>();
    auto& boosterBar = ui->AddComponent<kit::match3::BoosterBar>();
    engine::GameObject* center = _device.CreateObject("BoardCenter", _root);
    _scene = &_device.CreateObject("GameScene", _root)->AddComponent<HeadlessBoardScene>();

    engine::GameObject* boardObject = _device.CreateObject("GameBoard", _root);
    _board = &boardObject->AddComponent<GameBoard>();
    // The board's settings and its links to the pools, display and scene are filled in here,
    // before Load first calls into the board.
    _board->isLocal = _options.isLocal;
    _board->playerId = _options.playerId;
    _board->testLevel = _options.testLevel;
    _board->gameScene = _scene;
    _board->gameUi = &gameUi;
    _board->boosterBar = &boosterBar;
    _board->tilePool = &tilePool;
    _board->fxPool = &fxPool;
    _board->boardCenter = center;
    _board->gameSounds = {"CandyMatch", "CandyFalling", "Error",           "Honey",       "Syrup",       "Ice",
                          "Chocolate",  "Marshmallow",  "ChocolateExpand", "Collectable", "BoosterAward"};
    kit::match3::SoundPlayer::Of(_device).AddSounds(_board->gameSounds);
    // The scene and the board point at each other; both hang under _root and go together.
    _scene->board = _board;

    if (_options.camera) {
        // Created without a parent, so the destructor has to destroy it separately.
        _camera = _device.CreateObject("Main Camera");
        _camera->SetTag(engine::Camera::kMainCameraTag);
        _camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = _camera->AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5.0f);
        camera.SetTargetSize(1000, 1000);
    }
}

BoardSimulation::~BoardSimulation() {
    engine::Device::Scope scope(_device);
    if (_camera) _device.DestroyImmediate(_camera);
    _device.DestroyImmediate(_root);
}

bool BoardSimulation::Load(const std::optional<std::string>& json) {
    engine::Device::Scope scope(_device);
    // Pools are initialised once, though Load may be called again to put another level on the same
    // board.
    if (!_poolsReady) {
        _board->InitializeObjectPools();
        _poolsReady = true;
    }
    return _board->LoadLevel(json);
}

void BoardSimulation::Start() {
    engine::Device::Scope scope(_device);
    _board->StartGame();
}

bool BoardSimulation::Settle(double maxSeconds) {
    engine::Device::Scope scope(_device);
    // Measured on the device's unscaled clock, not the wall clock, so a device with a fast clock
    // settles in less real time.
    const double until = _device.Time().UnscaledTime() + maxSeconds;
    // One frame first: work started by the caller (a swap) shows in the flags only once it runs.
    do {
        _device.Step();
    } while (!_board->IsQuiet() && _device.Time().UnscaledTime() < until);
    // Asks the board again, so a board that becomes quiet in the very step that passes the
    // deadline still counts as settled.
    return _board->IsQuiet();
}

bool BoardSimulation::Play(const Move& move, double maxWait) {
    // A false answer therefore means either that the board did not settle in time or that it
    // turned the move down.
    if (!Settle(maxWait)) return false;
    engine::Device::Scope scope(_device);
    return _board->RecieveOnlineMove(move.xFrom, move.yFrom, move.xTo, move.yTo);
}

// Goes through possibleSwaps in the board's own order, so the same list gives the same move. None
// when the list is empty or each swap has an iced, blocked or absent tile.
std::optional<BoardSimulation::Move> BoardSimulation::FirstMove() const {
    using kit::match3::ElementType;
    for (const GameBoard::Swap& swap : _board->possibleSwaps) {
        auto pickable = [&](const kit::match3::Tile* t) {
            // The null check must come first, since the tile's own coordinates are used to look up
            // its cell in the level.
            return t && !kit::match3::IsBlock(t) && _board->level.At(t->x, t->y).elementType != ElementType::Ice;
        };
        if (pickable(swap.tileA) && pickable(swap.tileB)) {
            return Move{swap.tileA->x, swap.tileA->y, swap.tileB->x, swap.tileB->y};
        }
    }
    return std::nullopt;
}

// Moves are tried only on a quiet board, with one device step per pass. When there is no playable
// swap, it goes on stepping until one turns up or the time is over.
std::vector<BoardSimulation::Move> BoardSimulation::PlayScripted(double maxSeconds) {
    engine::Device::Scope scope(_device);
    std::vector<Move> moves;
    const double until = _device.Time().UnscaledTime() + maxSeconds;
    while (_device.Time().UnscaledTime() < until) {
        if (_board->IsQuiet()) {
            // Tested only when quiet, so the falls and matches set off by the last move finish
            // before the loop ends.
            if (_scene->finished || _board->currentLimit <= 0) break;
            if (auto move = FirstMove()) {
                // Only accepted moves are recorded. After a refusal the next quiet pass asks
                // FirstMove again.
                if (_board->RecieveOnlineMove(move->xFrom, move->yFrom, move->xTo, move->yTo)) moves.push_back(*move);
            }
        }
        _device.Step();
    }
    return moves;
}

std::string BoardSimulation::Text() {
    engine::Device::Scope scope(_device);
    return LevelToJson::GetJson(*_board);
}

engine::Vec2 BoardSimulation::ScreenPoint(int x, int y) const {
    engine::Device::Scope scope(_device);
    // Cells are stored row by row: on a board 9 wide, cell (2, 3) is at 2 + 3 * 9 = 29. Nothing
    // checks the range here, so x and y must lie on the loaded level.
    const engine::Vec3 world = _board->tilePositions[static_cast<std::size_t>(x + y * _board->level.width)];
    const engine::Vec3 screen = engine::Camera::MainOf(_device)->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}
