/*
 * Plays a single local board by acting as its own hooks: the controller calls back for seeds,
 * level text and new balls, and Shoot drives the steps until the shot lands.
 */
#include "kits/bubble/BubbleSimulation.h"

#include <vector>

namespace kit::bubble {

BubbleSimulation::BubbleSimulation(std::string levelText, std::uint32_t seed)
    : _levelText(std::move(levelText)), _seed(seed), _random(seed), _controller(*this, _random) {
    // These calls come back through the hooks and fill _launching and _next, so they belong in the
    // body, after the members are initialised.
    _controller.Grid().LoadLevel(_controller.currentLevel, false);
    _controller.StartGame();
}

void BubbleSimulation::ConsumeSeed() {
    // The first draw uses _seed itself; the sum wraps as unsigned arithmetic.
    _random.InitState(_seed + static_cast<std::uint32_t>(_seedsUsed) * 0x9E3779B9u);
    ++_seedsUsed;
}

void BubbleSimulation::CreateBasketBall(const std::shared_ptr<Ball>& ball, engine::Vec2, bool) {
    if (Exists(_next.get())) _launching = _next;
    _next = ball;
    _controller.ChangeBoost(_launching, _next);
}

bool BubbleSimulation::Shoot(int row, int col, int maxSteps) {
    Square* cell = _controller.Grid().GetSquare(row, col);
    if (!cell || cell->Occupied() || !Exists(_launching.get()) || _launching->InFlight()) return false;
    // Attaching brings the next ball, which replaces _launching, so the loop needs its own hold on
    // the fired one.
    const std::shared_ptr<Ball> fired = _launching;
    _controller.FollowPath(fired, {_launching->position, cell->position}, cell);
    for (int i = 0; i < maxSteps && fired->InFlight(); ++i) Step();
    // Also false if maxSteps runs out first.
    return !fired->InFlight();
}

void BubbleSimulation::Swap() {
    std::swap(_launching, _next);
    _controller.ChangeBoost(_launching, _next);
}

}  // namespace kit::bubble
