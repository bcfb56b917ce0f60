#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class CareerWindow;

namespace scenes {

// The career map of the rifle menu (one stop per career task of the level registry, 15 to a
// group), and its button on the modes window.
CareerWindow& BuildCareerWindow(engine::Device& device, engine::GameObject& manager, engine::GameObject& modesWindow);

}  // namespace scenes
