#pragma once

namespace engine {
class Device;
}

namespace scenes {

// The bubble-shooter game's scenes: the start scene LobbyAndroid and the game scenes Android2
// (against other players) and Android1 (against the computer).
void RegisterPlopwoodScenes(engine::Device& device);
void BuildPlopwoodStart(engine::Device& device);
void BuildPlopwoodGame(engine::Device& device);

// Paths of what the tests and the demo read.
inline constexpr const char* kPlopwoodBoard = "PlopwoodBoard";  // followed by the position, "PlopwoodBoard0"
inline constexpr float kPlopwoodBoardSpacing = 20.0f;

}  // namespace scenes
