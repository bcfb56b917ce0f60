#include "scenes/SceneRegistry.h"

#include <string>

#include "engine/Device.h"
#include "engine/Scenes.h"

namespace scenes {

void RegisterAll(engine::Device& device) {
    device.Scenes().Register(std::string(kBootScene), BuildBoot);
}

}  // namespace scenes
