#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class OtherGameSubwindow;
class StartGameSubwindow;

namespace scenes {

// The start-game card on the main window: the game's logo, name, genre and description, the
// players online, the buy-in stepper, the room-size toggles (made from their template), the prize,
// and the Play, Practice and How-to-play buttons. The grid is the one whose building wait the
// practice path stops and whose pictures the how-to-play window shows.
StartGameSubwindow& BuildStartGameCard(engine::Device& device, engine::GameObject& mainWindow,
                                       OtherGameSubwindow& grid);

}  // namespace scenes
