#pragma once

namespace kit::bubble {

// A board's game status.
enum class GameStatus {
    Idle,  // not started
    Playing,
    Pause,
    WinProcess,  // time up: waiting for the result
};

}  // namespace kit::bubble
