#pragma once

#include <string_view>

namespace engine {
class Device;
}

namespace scenes {

// The first scene of the application: the boot object kept across every load.
inline constexpr std::string_view kBootScene = "Boot";

// Registers every scene's builder on the device.
void RegisterAll(engine::Device& device);

void BuildBoot(engine::Device& device);
// The platform's menu: the window manager with its windows and the menu scene's manager.
void BuildMenu(engine::Device& device);

}  // namespace scenes
