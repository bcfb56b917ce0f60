#pragma once

#include <cstdint>

// The bubble-shooter game's room events; each carries its message text in parameter 245.
struct GameEventCode {
    static constexpr std::uint8_t EnterScene = 1;
    static constexpr std::uint8_t BoardState = 2;
    static constexpr std::uint8_t CreateBasketBall = 3;
    static constexpr std::uint8_t LaunchBall = 4;
    static constexpr std::uint8_t ConnectBall = 5;
    static constexpr std::uint8_t SwitchBall = 6;
    static constexpr std::uint8_t AskForBoard = 7;
};
