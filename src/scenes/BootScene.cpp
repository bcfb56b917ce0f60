#include "client/catalogue/NetworkManager.h"
#include "client/core/ApplicationManager.h"
#include "client/core/CountryDB.h"
#include "client/core/SceneLoader.h"
#include "client/hosting/VelmoraDataManager.h"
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
    // The games read their record after the menu has gone, so it lives on the boot object. A device
    // that holds a data manager already keeps that one.
    if (!VelmoraDataManager::instance(device)) {
        // This client draws the full-size result popups.
        boot->AddComponent<VelmoraDataManager>().isMobile = false;
    }
    // Its own root, so it sorts above every later scene's windows and is kept across loads.
    BuildMessageBox(device, nullptr);
}

}  // namespace scenes
