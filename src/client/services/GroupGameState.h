#pragma once

#include <cstdint>

// Where a group game stands; travels as its number.
enum class GroupGameState : std::int32_t { Registering = 1, Playing = 2, Canceled = 3 };
