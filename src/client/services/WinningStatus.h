#pragma once

#include <cstdint>
#include <string>

// The result of a finished game as the history gives it; travels as its number.
enum class WinningStatus : std::int32_t { None = 0, Lose = 1, Win = 2, Tie = 3, Canceled = 4 };

// The row text: the value's name, or its decimal digits for a number without a name.
std::string ToString(WinningStatus status);
