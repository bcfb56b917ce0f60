#pragma once

#include <cstdint>

// A player's result in a hosted game; the platform's messages carry the same numbers.
enum class GamesWinningStatus : std::int32_t {
    None = 0,
    Lose = 1,
    Win = 2,
    Tie = 3,
};
