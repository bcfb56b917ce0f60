#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Device.h"
#include "kits/bubble/Ball.h"
#include "kits/bubble/BubbleGameController.h"

namespace Plopwood {

class RandomSeed;

// One local board of the bubble-shooter game on a device of its own, headless, for tests and
// benchmarks: a level text, the game's seed stream built from a game seed, scripted shots, and
// the device's manual clock, whose frames fly the balls in its fixed steps. The board's random
// colours come from the player's seeds as on a board of the two-player game.
class BubbleSimulation {
public:
    BubbleSimulation(std::string levelText, std::int32_t gameSeed, int player = 0);
    ~BubbleSimulation();
    BubbleSimulation(const BubbleSimulation&) = delete;
    BubbleSimulation& operator=(const BubbleSimulation&) = delete;

    engine::Device& Device() { return _device; }
    kit::bubble::BubbleGameController& Controller();
    const std::shared_ptr<kit::bubble::Ball>& Launching() const;
    const std::shared_ptr<kit::bubble::Ball>& Next() const;
    int Score() const;
    // The seeds the board has taken from its player's stream.
    int SeedsUsed() const;

    // Fires the launcher ball straight at that grid cell and runs frames until it has attached and
    // the next ball has come; false when there is no such free cell, no ball to fire, or it is
    // still flying after maxFrames.
    bool Shoot(int row, int col, int maxFrames = 1000);
    void Swap();
    // Frames of the device's clock.
    void Step(int frames = 1);

private:
    class Board;

    engine::Device _device;
    int _player;
    RandomSeed* _stream = nullptr;
    Board* _board = nullptr;
};

}  // namespace Plopwood
