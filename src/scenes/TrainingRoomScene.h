#pragma once

namespace engine {
class Device;
}

namespace scenes {

// The fighting game's scene: the kit's camera, the match manager, the scene manager and the
// interface (sound toggle, abandon, message frame with its close button and progress bar).
void BuildTrainingRoom(engine::Device& device);

}  // namespace scenes
