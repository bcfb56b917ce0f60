#pragma once

namespace engine {
class Device;
}

namespace scenes {

// The rifle match scene "main": camera, target with its backing and movement paths, the stick,
// and the match's controllers in the order they must initialise.
void BuildRavenshotMain(engine::Device& device);
// The rifle start scene "splash": the start point and its scene manager.
void BuildRavenshotSplash(engine::Device& device);

}  // namespace scenes
