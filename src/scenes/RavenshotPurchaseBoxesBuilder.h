#pragma once

namespace engine {
class Device;
}

class MessageBoxManager;

namespace scenes {

// The purchase, energy, context-menu and level-up boxes.
void BuildRavenshotPurchaseBoxes(engine::Device& device, MessageBoxManager& boxes);

}  // namespace scenes
