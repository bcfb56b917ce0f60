#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class GiftMenuController;

namespace scenes {

// The gift menu: the two tab buttons, the deposit offers with their four tiles, the registration
// bonus form and the notice after a bonus, closed until opened. One panel, shared by the main
// window and the cashier, over the windows it is built after.
GiftMenuController& BuildGiftMenu(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
