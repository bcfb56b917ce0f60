#pragma once

#include <cstdint>

// The match-3 game's room events; their payload sits in event parameter 245.
namespace BrixelCommunication {
inline constexpr std::uint8_t EnterScene = 1;
inline constexpr std::uint8_t BoardState = 2;
inline constexpr std::uint8_t Move = 3;
inline constexpr std::uint8_t AskForBoard = 4;
}  // namespace BrixelCommunication
