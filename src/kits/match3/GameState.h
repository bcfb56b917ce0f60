#pragma once

#include <array>

#include "kits/match3/Types.h"

namespace kit::match3 {

struct Goal;

// What one board's game has achieved so far: the score and what it collected by kind.
class GameState {
public:
    void Reset() { *this = GameState(); }

    int score = 0;
    std::array<int, kColorCount> collectedCandies{};
    std::array<int, 5> collectedElements{};
    std::array<int, 3> collectedBlocks{};
    std::array<int, 2> collectedCollectables{};
    bool allChocolateDestroyed = false;

    void AddCandy(CandyColor color) { ++collectedCandies[static_cast<std::size_t>(color)]; }
    void AddElement(ElementType type) { ++collectedElements[static_cast<std::size_t>(type)]; }
    void AddSpecialBlock(SpecialBlockType type) { ++collectedBlocks[static_cast<std::size_t>(type)]; }
    void AddCollectable(CollectableType type) { ++collectedCollectables[static_cast<std::size_t>(type)]; }

    // How far the goal has come, and whether it is met.
    int Progress(const Goal& goal) const;
    bool IsComplete(const Goal& goal) const;
};

}  // namespace kit::match3
