#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class MenuManager;

namespace scenes {

// What the rifle menu shows around its windows: the reward icons' emitter, the avatar in the
// player information, the background behind the windows, and where the counters are.
void BuildMenuEffects(engine::Device& device, engine::GameObject& canvas, MenuManager& manager);

}  // namespace scenes
