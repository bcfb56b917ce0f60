#pragma once

namespace engine {
class Device;
}

class GameBoard;

namespace scenes {

// The match-3 game's scenes: the start scene ConnectionSceneAndroid and the game scenes
// GameScene2Android (against other players) and GameScene2AndroidVsPc (practice).
void RegisterBrixelScenes(engine::Device& device);
void BuildBrixelStart(engine::Device& device);
void BuildBrixelGame(engine::Device& device);

// Paths of what the tests and the demo read.
inline constexpr const char* kBrixelBoard = "BrixelBoard";  // followed by the scene position, "BrixelBoard0"
inline constexpr float kBrixelBoardSpacing = 20.0f;
inline constexpr int kBrixelMaxBoards = 4;

}  // namespace scenes
