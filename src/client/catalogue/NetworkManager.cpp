#include "client/catalogue/NetworkManager.h"

#include "engine/Device.h"
#include "engine/Settings.h"

void NetworkManager::Start() { StartTask(FirstProbe()); }

engine::Task NetworkManager::FirstProbe() {
    std::string probeUrl = GetDevice().Settings().GetString("probeUrl");
    if (probeUrl.empty()) {
        GetDevice().Log().Warning("NetworkManager: no reachability probe address is set; the start stops here.");
        _state = StartState::Stopped;
        co_return;
    }
    GetDevice().Log().Info("NetworkManager: reachability probe " + probeUrl);
    _state = StartState::Stopped;
    co_return;
}
