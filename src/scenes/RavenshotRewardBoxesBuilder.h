#pragma once

namespace engine {
class Device;
}

class MessageBoxManager;

namespace scenes {

// The reward-centre, quest (with its two quest cards) and tournament boxes.
void BuildRavenshotRewardBoxes(engine::Device& device, MessageBoxManager& boxes);

}  // namespace scenes
