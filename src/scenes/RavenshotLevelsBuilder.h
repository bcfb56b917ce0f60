#pragma once

namespace engine {
class Device;
}

class MenuManager;
class MessageBoxManager;

namespace scenes {

// The levels window (reached as Levels) with a card per two-player level of the registry, and the
// new-level and career-task boxes.
void BuildRavenshotLevels(engine::Device& device, MenuManager& manager, MessageBoxManager& boxes);

}  // namespace scenes
