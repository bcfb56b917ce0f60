#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/brixel/GameBoard.h"
#include "engine/Vec2.h"

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class HeadlessBoardScene;

// One board played headless on a device of the caller's, as fast as the device's clock allows:
// the objects a game scene would hold for it (pools, display, booster bar, the scene's hooks, the
// shared refill stream), a level loaded and moves fed in as the synchronisation would replay them.
// Tests and benchmarks play boards through it.
class BoardSimulation {
public:
    struct Options {
        int playerId = 0;
        bool isLocal = true;
        int testLevel = 1;
        // Makes the device's refill stream (game seed 0 without a data manager) when it has none.
        bool refillStream = true;
        // A main camera over the board, for point casts at screen positions.
        bool camera = false;
        // Objects each pool makes at first.
        std::size_t poolSize = 48;
    };
    struct Move {
        int xFrom = 0;
        int yFrom = 0;
        int xTo = 0;
        int yTo = 0;
        friend bool operator==(const Move&, const Move&) = default;
    };

    BoardSimulation(engine::Device& device, Options options);
    explicit BoardSimulation(engine::Device& device) : BoardSimulation(device, Options{}) {}
    ~BoardSimulation();
    BoardSimulation(const BoardSimulation&) = delete;
    BoardSimulation& operator=(const BoardSimulation&) = delete;

    engine::Device& Device() { return _device; }
    GameBoard& Board() { return *_board; }
    HeadlessBoardScene& Scene() { return *_scene; }

    // Readies the pools on the first load, then loads the level (the test level, or a board text).
    bool Load(const std::optional<std::string>& json = std::nullopt);
    void Start();
    // Steps the device until the board is quiet; false when it is not within maxSeconds.
    bool Settle(double maxSeconds = 60.0);
    // Waits for a quiet board, then replays the move as a received one.
    bool Play(const Move& move, double maxWait = 60.0);
    // The first possible swap that a player could drag (neither tile iced nor a block), as a move.
    std::optional<Move> FirstMove() const;
    // Plays FirstMove whenever the board is quiet until the game has ended and the board settled,
    // or for at most maxSeconds; answers the moves made, in order.
    std::vector<Move> PlayScripted(double maxSeconds = 120.0);
    std::string Text();
    // Screen position of a cell's centre (needs the camera).
    engine::Vec2 ScreenPoint(int x, int y) const;

private:
    engine::Device& _device;
    Options _options;
    engine::GameObject* _root = nullptr;
    GameBoard* _board = nullptr;
    HeadlessBoardScene* _scene = nullptr;
    engine::GameObject* _camera = nullptr;
    bool _poolsReady = false;
};
