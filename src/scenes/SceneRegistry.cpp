#include "scenes/SceneRegistry.h"

#include <string>

#include "client/core/SceneType.h"
#include "engine/Device.h"
#include "engine/Scenes.h"
#include "scenes/BundleArcadeScene.h"

namespace scenes {

void RegisterAll(engine::Device& device) {
    device.Scenes().Register(std::string(kBootScene), BuildBoot);
    device.Scenes().Register(SceneTypeName(SceneType::Menu), BuildMenu);
    RegisterBundleScenes(device);
}

}  // namespace scenes
