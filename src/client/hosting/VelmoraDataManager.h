#pragma once

#include <memory>

#include "client/hosting/InitGameRequest.h"
#include "client/hosting/UserSession.h"
#include "engine/Behaviour.h"

namespace engine {
class Device;
}

// Holds the game-start record for the hosted games, which read it after their start scene has
// loaded; so the scene that carries it must keep it across loads. One per device.
class VelmoraDataManager : public engine::Behaviour {
public:
    // The device's data manager: the one created last, null before any or once it has gone.
    static VelmoraDataManager* instance();
    static VelmoraDataManager* instance(engine::Device& device);

    // Null until the first game; replaced by each new record.
    std::shared_ptr<InitGameRequest> InitGame;
    // The local player: the very entry of InitGame->UsersSessions flagged current, not a copy.
    std::shared_ptr<UserSession> CurrentUser;
    // Set by the scene that holds the manager.
    bool isMobile = false;

    // Makes record the current one and its entry flagged current the current user (the last one
    // when several are flagged; none when no entry is).
    void SetInitGame(std::shared_ptr<InitGameRequest> record);

protected:
    void Awake() override;
};
