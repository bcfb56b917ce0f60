#pragma once

#include <memory>
#include <vector>

#include "engine/Vec2.h"
#include "kits/bubble/Ball.h"
#include "kits/bubble/BubbleGridBuilder.h"
#include "kits/bubble/GameStatus.h"
#include "kits/bubble/ItemColor.h"
#include "kits/bubble/Square.h"

namespace engine {
class Random;
}

namespace kit::bubble {

class BoardHooks;

// One board's game: its grid, the launcher's two places, the flight and attachment of launched
// balls, the score and the status. Plain model: the host steps it (FixedStep) and hears of its
// events through the board's hooks. Positions are board-relative.
class BubbleGameController {
public:
    static constexpr float kFlightSpeed = 30.0f;  // units a second
    static constexpr float kSearchGrowth = 0.5f;  // search radius gained each step
    static constexpr engine::Vec2 kCatapultPosition{BubbleGridBuilder::kWidth / 2.0f, -15.0f};
    static constexpr engine::Vec2 kBasketPosition{BubbleGridBuilder::kWidth / 2.0f - 2.0f, -15.5f};

    BubbleGameController(BoardHooks& hooks, engine::Random& random);
    BubbleGameController(const BubbleGameController&) = delete;
    BubbleGameController& operator=(const BubbleGameController&) = delete;

    BubbleGridBuilder& Grid() { return _grid; }
    const BubbleGridBuilder& Grid() const { return _grid; }

    // The level the local board loads.
    int currentLevel = 4;
    // Start balls still to be created.
    int initilizationBalls = 2;
    // The place of the ball being created; a received new ball takes it.
    Square* askingSquare = nullptr;
    GameStatus status = GameStatus::Idle;

    // Starts the board's game: playing, and the two start balls.
    void StartGame();
    // The board's next ball at that position, for that place; none when a replayed board makes
    // none of its own.
    std::shared_ptr<Ball> CreateBall(engine::Vec2 position, Square* cell);
    // A replayed board's new ball of a received colour: takes one seed and the recorded place;
    // none (no seed taken) before a place is recorded or while start balls are pending.
    std::shared_ptr<Ball> CreateFirstBallRemote(engine::Vec2 position, ItemColor color);

    int Score() const { return _score; }
    // Stores the score and tells the board.
    void SetScore(int score);

    // The swap animation of the launcher and the next ball: moves each to its place.
    void ChangeBoost(const std::shared_ptr<Ball>& launching, const std::shared_ptr<Ball>& basket);

    // Starts the ball's flight; the path's last point becomes the cell's centre.
    void FollowPath(const std::shared_ptr<Ball>& ball, std::vector<engine::Vec2> path, Square* target);
    // Attaches the ball to the cell and ends its search; then the board's next ball comes.
    void AttachToFoundSquare(const std::shared_ptr<Ball>& ball, Square& cell);

    // One physics step: flights advance; at a flight's end the local board searches for its cell
    // in a growing circle and attaches there, a replayed board waits to be told.
    void FixedStep(float dt);
    bool AnyInFlight() const;

    Square& CatapultSquare() { return _catapult; }
    Square& BasketSquare() { return _basket; }

private:
    BoardHooks& _hooks;
    engine::Random& _random;
    BubbleGridBuilder _grid;
    Square _catapult{-1, -1, kCatapultPosition, nullptr};
    Square _basket{-1, -1, kBasketPosition, nullptr};
    int _score = 0;
};

}  // namespace kit::bubble
