#pragma once

#include <string>

namespace engine {
class Device;
}

namespace scenes {

// The line a game's start scene logs for the game-start record the device's data manager holds:
// "<scene>: started with room <RoomName>, <n> players".
std::string GameStartLine(engine::Device& device, const std::string& sceneName);

}  // namespace scenes
