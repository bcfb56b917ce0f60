#include "client/hosting/VelmoraDataManager.h"

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Ref.h"

namespace {
struct Instance {
    engine::Ref<VelmoraDataManager> manager;
};
}  // namespace

VelmoraDataManager* VelmoraDataManager::instance() {
    engine::Device* device = engine::Device::CurrentOrNull();
    return device ? instance(*device) : nullptr;
}

VelmoraDataManager* VelmoraDataManager::instance(engine::Device& device) {
    const Instance* slot = engine::DeviceLocal<Instance>::Find(device);
    return slot ? slot->manager.Get() : nullptr;
}

void VelmoraDataManager::Awake() { engine::DeviceLocal<Instance>::Get(GetDevice()).manager = this; }

void VelmoraDataManager::SetInitGame(std::shared_ptr<InitGameRequest> record) {
    InitGame = std::move(record);
    // A record without a flagged entry must not leave the previous game's player as the local one.
    CurrentUser.reset();
    if (!InitGame) return;
    for (const auto& session : InitGame->UsersSessions)
        if (session && session->CurrentUser) CurrentUser = session;
}
