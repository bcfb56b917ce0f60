#pragma once

#include <cstdint>

// Which money a balance or a game is in; travels as its number. There is no 0.
enum class MoneyStatus : std::int32_t { Play = 1, Real = 2 };
