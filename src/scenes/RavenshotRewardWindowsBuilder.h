#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class ItemRecievedWindow;
class WheelWindow;

namespace scenes {

// The reward screen and the prize wheel of the rifle menu.
ItemRecievedWindow& BuildRewardScreen(engine::Device& device, engine::GameObject& manager);
WheelWindow& BuildWheelWindow(engine::Device& device, engine::GameObject& manager);

}  // namespace scenes
