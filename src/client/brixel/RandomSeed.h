#pragma once

#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Device;
}

namespace Brixel {

// The shared refill stream: seed tables built from the game's shared seed, and per player and
// column the number of tiles that player's board has made there during play. A refill tile reseeds
// the device's shared generator from it right before its draws, so every device makes the same
// tile for the same board.
class RandomSeed : public engine::Behaviour {
public:
    static constexpr int kColumns = 12;
    static constexpr int kTables = 13;
    static constexpr int kTableLength = 2048;
    static constexpr int kPlayers = 4;

    // The device's stream object; null when there is none (or it has gone).
    static RandomSeed* instance();
    static RandomSeed* instance(engine::Device& device);

    // Tables 0 to 12, 2048 values from 0 to 255 each; table x serves column x.
    std::vector<std::vector<int>> seeds;
    // Counter lists per player index; entry x is column x.
    std::vector<std::vector<int>> players;

    // Seeds the shared generator with the record's instruction 1 (0 without a data manager or
    // without that instruction) and appends 13 tables and 4 zeroed counter lists.
    void Initialize();
    // Reseeds the shared generator for player p's tile at column x, row y, and counts it. Refused
    // (logged, false, nothing changed) for a player outside 0..3, a column outside 0..11, a negative
    // row, or row plus counter reaching 2048: such a seed does not exist.
    bool SetSeed(int player, int x, int y);

protected:
    void Awake() override;
};

}  // namespace Brixel
