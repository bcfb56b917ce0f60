#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/random/Random.h"
#include "kits/bubble/BoardHooks.h"
#include "kits/bubble/BubbleGameController.h"

namespace kit::bubble {

// One board on its own, headless, for tests and benchmarks: a level text, scripted shots and fixed
// physics steps, with no scene and no clock but the steps it is given. Its colours come from one
// generator reseeded from a counter for each draw, as the two-player game does.
class BubbleSimulation : private BoardHooks {
public:
    static constexpr float kStep = 0.02f;

    BubbleSimulation(std::string levelText, std::uint32_t seed);

    BubbleGameController& Controller() { return _controller; }
    const std::shared_ptr<Ball>& Launching() const { return _launching; }
    const std::shared_ptr<Ball>& Next() const { return _next; }
    int Score() const { return _controller.Score(); }
    int SeedsUsed() const { return _seedsUsed; }

    // Fires the launcher ball straight at that grid cell and steps until it has attached and the
    // next ball has come; false when there is no such free cell or no ball to fire.
    bool Shoot(int row, int col, int maxSteps = 1000);
    void Swap();
    void Step(float dt = kStep) { _controller.FixedStep(dt); }

private:
    bool IsLocalBoard() const override { return true; }
    void ConsumeSeed() override;
    void CreateBasketBall(const std::shared_ptr<Ball>& ball, engine::Vec2 position, bool transmit) override;
    void ConnectBall(int, int) override {}
    void SetScore(int) override {}
    std::string LevelText(int) override { return _levelText; }

    std::string _levelText;
    std::uint32_t _seed;
    int _seedsUsed = 0;
    engine::Random _random;
    BubbleGameController _controller;
    std::shared_ptr<Ball> _launching;
    std::shared_ptr<Ball> _next;
};

}  // namespace kit::bubble
