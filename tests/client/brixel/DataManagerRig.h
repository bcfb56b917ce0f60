#pragma once

#include <memory>
#include <vector>

#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"

namespace brixel_test {

// Gives the device a data manager holding a game-start record of `players` sessions, the local
// one at index `local`.
inline VelmoraDataManager& AddDataManager(engine::Device& device, int local, std::vector<std::int32_t> instructions,
                                          int maxPlayTime = 60, int players = 2) {
    engine::Device::Scope scope(device);
    auto& manager = device.CreateObject("VelmoraDataManager")->AddComponent<VelmoraDataManager>();
    auto record = std::make_shared<InitGameRequest>();
    record->GameInstructions = std::move(instructions);
    record->MaxPlayTimeSeconds = maxPlayTime;
    for (int i = 0; i < players; ++i) {
        auto session = std::make_shared<UserSession>();
        session->Index = i;
        session->CurrentUser = i == local;
        record->UsersSessions.push_back(session);
    }
    manager.SetInitGame(record);
    return manager;
}

}  // namespace brixel_test
