#include "client/catalogue/NetworkManager.h"

#include "engine/Device.h"
#include "engine/Settings.h"
#include "engine/web/RequestOperation.h"

void NetworkManager::Start() { StartTask(FirstProbe()); }

engine::Task NetworkManager::FirstProbe() {
    std::string probeUrl = GetDevice().Settings().GetString("probeUrl");
    GetDevice().Log().Info("NetworkManager: reachability probe " + (probeUrl.empty() ? "(no address set)" : probeUrl));
    engine::web::Response response = co_await engine::web::Get(probeUrl, {}, GetDevice().Settings().GetDouble("webTimeoutSeconds", 30.0));
    if (response.Failed()) {
        GetDevice().Log().Warning("NetworkManager: the reachability probe failed: " + response.error);
        _state = StartState::Stopped;
        co_return;
    }
    _state = StartState::LoadingCatalogue;
}
