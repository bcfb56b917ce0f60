#pragma once

#include <array>
#include <string>
#include <vector>

#include "kits/match3/Types.h"

namespace kit::match3 {

// What a level says about one cell: the tile kind (with its type number) and the layer on it.
struct LevelTile {
    enum class Kind { Plain, Candy, SpecialCandy, SpecialBlock, Collectable, Hole };
    Kind kind = Kind::Plain;
    // CandyType, SpecialCandyType, SpecialBlockType or CollectableType by kind; unused otherwise.
    int type = 0;
    ElementType elementType = ElementType::None;

    friend bool operator==(const LevelTile&, const LevelTile&) = default;
};

// One goal of a level. Only the members of its kind are written and read.
struct Goal {
    enum class Kind {
        ReachScore,
        CollectCandy,
        CollectElement,
        CollectSpecialBlock,
        CollectCollectable,
        DestroyAllChocolate
    };
    Kind kind = Kind::ReachScore;
    int score = 0;   // ReachScore
    int amount = 0;  // the Collect kinds
    CandyColor candyType = CandyColor::Blue;
    ElementType elementType = ElementType::None;
    SpecialBlockType blockType = SpecialBlockType::Marshmallow;
    CollectableType collectableType = CollectableType::Cherry;

    friend bool operator==(const Goal&, const Goal&) = default;
};

// The level record: a level file and a board text are its text form (LevelJson).
struct Level {
    // Boards wider than the refill stream's columns cannot be refilled alike on every device.
    static constexpr int kMaxWidth = 12;
    static constexpr int kMaxHeight = 12;

    int id = 0;
    int width = 0;
    int height = 0;
    // width x height entries, row by row from the top; index x + y * width.
    std::vector<LevelTile> tiles;
    LimitType limitType = LimitType::Time;
    int limit = 60;
    std::vector<Goal> goals;
    std::vector<CandyColor> availableColors;
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
    bool awardSpecialCandies = false;
    AwardedSpecialCandyType awardedSpecialCandyType = AwardedSpecialCandyType::Striped;
    int collectableChance = 0;
    // By BoosterType number.
    std::array<bool, 4> availableBoosters{};

    int CellCount() const { return width * height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    LevelTile& At(int x, int y) { return tiles[static_cast<std::size_t>(x + y * width)]; }
    const LevelTile& At(int x, int y) const { return tiles[static_cast<std::size_t>(x + y * width)]; }

    friend bool operator==(const Level&, const Level&) = default;
};

}  // namespace kit::match3
