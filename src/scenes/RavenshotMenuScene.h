#pragma once

namespace engine {
class Device;
}

namespace scenes {

// The rifle game's menu scene, "menu": the loading window, the modes window, the wheel, the
// reward screen and the menu's boxes under the rifle menu manager, with the top panel above them.
inline constexpr const char* kRavenshotMenuScene = "menu";
void BuildRavenshotMenu(engine::Device& device);

}  // namespace scenes
