#include "client/catalogue/NetworkManager.h"
#include "client/core/ApplicationManager.h"
#include "client/core/CountryDB.h"
#include "client/core/SceneLoader.h"
#include "engine/Device.h"
#include "scenes/MessageBoxBuilder.h"
#include "scenes/SceneRegistry.h"

namespace scenes {

void BuildBoot(engine::Device& device) {
    auto* boot = device.CreateObject("Boot");
    auto& application = boot->AddComponent<Tarnwick::ApplicationManager>();
    application.CountryDB = CountryDB::Load(device.Resources());
    boot->AddComponent<SceneLoader>();
    boot->AddComponent<NetworkManager>();
    // Its own root, so it sorts above every later scene's windows and is kept across loads.
    BuildMessageBox(device, nullptr);
}

}  // namespace scenes
