#pragma once

namespace engine {
class Device;
}

class MenuManager;

namespace scenes {

// The lobby window (reached as Lobby): both players' boxes, the avatar slots and the start
// animation's beams.
void BuildRavenshotLobby(engine::Device& device, MenuManager& manager);

}  // namespace scenes
