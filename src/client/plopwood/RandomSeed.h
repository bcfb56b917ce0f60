#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class Device;
}

namespace Plopwood {

// The bubble-shooter game's shared seed stream: 9999 seeds drawn from the game seed (the record's
// second game instruction), and one counter per player of how many its board has used. Before each
// random colour of a board the shared generator is reseeded with that player's next seed, so every
// device draws the same colour for the same ball of the same board.
class RandomSeed : public engine::Behaviour {
public:
    static constexpr int kSeedCount = 9999;
    static constexpr int kMaxPlayers = 5;

    // The device's live stream, null when none.
    static RandomSeed* instance();
    static RandomSeed* instance(engine::Device& device);

    std::vector<int> singleSeeds;
    std::array<int, kMaxPlayers> players{};

    // A new seed list and counters from the record's game seed (0 without a data manager). Throws
    // std::runtime_error, changing nothing, when the record has fewer than two game instructions.
    void Initialize();
    // The same from a given game seed.
    void Initialize(std::int32_t gameSeed);
    // Reseeds the device's shared generator with the player's next seed and counts it. Throws
    // std::out_of_range for a player outside 0 to 4 or a player whose seeds are used up.
    void SetSeed(int player);
    // A player's counter as a board state carries it; false (nothing changed) outside the stream.
    bool SetCounter(int player, int counter);
    int Counter(int player) const;

    // The seed list a game seed gives, as Initialize builds it.
    static std::vector<int> SeedsFor(std::int32_t gameSeed);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace Plopwood
