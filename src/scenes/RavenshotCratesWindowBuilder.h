#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class CratesWindow;

namespace scenes {

// The crates window of the rifle menu with its crate cards, and its button on the modes window.
CratesWindow& BuildCratesWindow(engine::Device& device, engine::GameObject& manager, engine::GameObject& modesWindow);

}  // namespace scenes
