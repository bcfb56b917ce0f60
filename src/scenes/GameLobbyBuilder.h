#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class GameLobby;

namespace scenes {

// Seconds the lobby counts down once the group plays.
inline constexpr int kLobbyCountdownSeconds = 5;

// The lobby window: the game's name and prize, the player's card, the searching note that the
// opponent's card replaces, the countdown, the cancel button and the play-now panel.
GameLobby& BuildGameLobby(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
