#include "client/catalogue/NetworkManager.h"

#include "engine/Device.h"

void NetworkManager::Start() { StartTask(FirstProbe()); }

engine::Task NetworkManager::FirstProbe() {
    GetDevice().Log().Info("NetworkManager: reachability probe");
    co_return;
}
