/*
 * Gives the device a table of scene names and builder functions; nothing is built here, as the
 * functions are passed and not called. The Bundle, Plopwood and Brixel scenes are added by
 * registration functions of their own.
 */
#include "scenes/SceneRegistry.h"

#include <string>

#include "client/core/SceneType.h"
#include "engine/Device.h"
#include "engine/Scenes.h"
#include "scenes/BrixelScenes.h"
#include "scenes/BundleArcadeScene.h"
#include "scenes/TrainingRoomScene.h"
#include "scenes/PlopwoodScenes.h"
#include "scenes/RavenshotMatchScene.h"
#include "scenes/RavenshotMenuScene.h"

namespace scenes {

void RegisterAll(engine::Device& device) {
    // The name is a string_view, which does not convert to std::string implicitly, hence the
    // explicit construction.
    device.Scenes().Register(std::string(kBootScene), BuildBoot);
    device.Scenes().Register(SceneTypeName(SceneType::Menu), BuildMenu);
    RegisterBundleScenes(device);
    device.Scenes().Register(SceneTypeName(SceneType::TrainingRoom), BuildTrainingRoom);
    RegisterPlopwoodScenes(device);
    device.Scenes().Register(kRavenshotMenuScene, BuildRavenshotMenu);
    device.Scenes().Register(SceneTypeName(SceneType::main), BuildRavenshotMain);
    device.Scenes().Register(SceneTypeName(SceneType::splash), BuildRavenshotSplash);
    RegisterBrixelScenes(device);
}

}  // namespace scenes
