/*
 * Runs one board's cycle from new ball to attached ball. CreateBall puts a ball in the basket
 * place and reports it to the hooks, FollowPath sends a ball flying, and FixedStep moves it and,
 * on the local board, hands the cell it finds to AttachToFoundSquare, which settles it, adds the
 * score and asks for the next ball. initilizationBalls and askingSquare link the two creation
 * methods: CreateFirstBallRemote works only after CreateBall has recorded a place and the start
 * balls are used up.
 */
#include "kits/bubble/BubbleGameController.h"

#include <cmath>

#include "kits/bubble/BoardHooks.h"

namespace kit::bubble {

BubbleGameController::BubbleGameController(BoardHooks& hooks, engine::Random& random)
    : _hooks(hooks), _random(random), _grid(hooks, random) {}

void BubbleGameController::StartGame() {
    status = GameStatus::Playing;
    // Both start balls are made for the basket place, so the second replaces the first in it. The
    // host can move the first on to the launcher from its CreateBasketBall hook, as
    // BubbleSimulation does.
    CreateBall(kBasketPosition, &_basket);
    CreateBall(kBasketPosition, &_basket);
}

std::shared_ptr<Ball> BubbleGameController::CreateBall(engine::Vec2 position, Square* cell) {
    // Recorded before the early return below: a replayed board makes no ball here once its start
    // balls are used up, but CreateFirstBallRemote needs the place.
    askingSquare = cell;
    ItemColor color = ItemColor::random;
    if (!_hooks.IsLocalBoard()) {
        if (initilizationBalls < 1) return nullptr;
        // The counter runs 2, then 1, so the first start ball gets the launcher colour and the
        // second the basket colour.
        color = initilizationBalls == 1 ? _hooks.ExpectedBasketColor() : _hooks.ExpectedLauncherColor();
    }
    if (color == ItemColor::random || !IsBallColor(color)) color = _grid.GetRandomColor();
    auto ball = _grid.NewBall(color, position);
    ball->newBall = true;
    if (cell) cell->ball = ball;
    // Taken before the counter drops: the local board's start balls see 2 and 1 and are not
    // transmitted, the third ball sees 0 and is.
    const bool transmit = initilizationBalls <= 0 && _hooks.IsLocalBoard();
    --initilizationBalls;
    if (!_hooks.IsLocalBoard() && initilizationBalls < 0) initilizationBalls = 0;
    _hooks.CreateBasketBall(ball, position, transmit);
    return ball;
}

std::shared_ptr<Ball> BubbleGameController::CreateFirstBallRemote(engine::Vec2 position, ItemColor color) {
    if (!askingSquare || initilizationBalls != 0) return nullptr;
    // The colour is already known, yet a seed is used up, because the local board's CreateBall
    // takes one seed for its draw and the two counts must stay equal.
    _hooks.ConsumeSeed();
    auto ball = _grid.NewBall(color, position);
    ball->newBall = true;
    askingSquare->ball = ball;
    return ball;
}

void BubbleGameController::SetScore(int score) {
    _score = score;
    _hooks.SetScore(score);
}

void BubbleGameController::ChangeBoost(const std::shared_ptr<Ball>& launching, const std::shared_ptr<Ball>& basket) {
    // A ball that is flying, searching or already in the grid keeps its position; moving it here
    // would pull it off its path or out of its cell.
    if (Exists(launching.get()) && !launching->InFlight() && launching->state != BallState::InGrid) {
        launching->position = kCatapultPosition;
        _catapult.ball = launching;
    }
    if (Exists(basket.get()) && !basket->InFlight() && basket->state != BallState::InGrid) {
        basket->position = kBasketPosition;
        _basket.ball = basket;
    }
}

void BubbleGameController::FollowPath(const std::shared_ptr<Ball>& ball, std::vector<engine::Vec2> path,
                                      Square* target) {
    if (!Exists(ball.get()) || path.empty()) return;
    if (_hooks.IsLocalBoard()) _hooks.LaunchSound();
    // Safe to index because an empty path has returned above. With no target the path keeps its
    // own last point.
    if (target) path.back() = target->position;
    ball->path = std::move(path);
    ball->pathIndex = 0;
    ball->target = target;
    ball->searchRadius = 0.0f;
    ball->state = BallState::Flying;
    // Frees the launcher place; the ball lives on in the grid's container, which FixedStep walks.
    if (_catapult.ball == ball) _catapult.ball.reset();
}

void BubbleGameController::AttachToFoundSquare(const std::shared_ptr<Ball>& ball, Square& cell) {
    if (!Exists(ball.get())) return;
    if (!cell.IsGridCell() || cell.Occupied()) {
        // Taken already (a board that went its own way): the ball is lost; a board state repairs it.
        _grid.Destroy(ball);
    } else {
        // The score first: the attachment's report carries the score after the pops.
        const int points = _grid.Settle(ball, cell);
        // Three popped and two dropped balls, for example, give 3 * 10 + 2 * 20 = 70 points.
        if (points > 0) SetScore(_score + points);
        if (_hooks.IsLocalBoard()) _hooks.ConnectBall(cell.row, cell.col);
    }
    // Runs even when the ball was lost, so the launcher is refilled; on a replayed board past its
    // start it just records the place.
    CreateBall(kBasketPosition, &_basket);
}

void BubbleGameController::FixedStep(float dt) {
    // A copy: an attachment may destroy balls of the container.
    const std::vector<std::shared_ptr<Ball>> balls = _grid.Balls();
    for (const auto& ball : balls) {
        if (ball->state == BallState::Flying) {
            // At 0.02 seconds a step is 0.6 units. If the next point is 0.4 away, the remaining
            // 0.2 carries on towards the point after it.
            float step = kFlightSpeed * dt;
            while (step > 0.0f && ball->pathIndex < ball->path.size()) {
                const engine::Vec2 to = ball->path[ball->pathIndex];
                const float left = (to - ball->position).Magnitude();
                if (left <= step) {
                    ball->position = to;
                    step -= left;
                    ++ball->pathIndex;
                } else {
                    // Here left is greater than step, which is above zero, so the division is
                    // never by zero.
                    ball->position += (to - ball->position) * (step / left);
                    step = 0.0f;
                }
            }
            if (ball->pathIndex >= ball->path.size()) ball->state = BallState::Searching;
        } else if (ball->state == BallState::Searching && _hooks.IsLocalBoard()) {
            // The radius goes 0.5, 1.0, 1.5 and so on until a free cell is in reach. A ball
            // resting on the centre of its free target finds it at the first try.
            ball->searchRadius += kSearchGrowth;
            if (Square* cell = _grid.NearestFreeCell(ball->position, ball->searchRadius)) {
                AttachToFoundSquare(ball, *cell);
            }
        }
    }
}

bool BubbleGameController::AnyInFlight() const {
    for (const auto& ball : _grid.Balls()) {
        if (ball->InFlight()) return true;
    }
    return false;
}

}  // namespace kit::bubble
