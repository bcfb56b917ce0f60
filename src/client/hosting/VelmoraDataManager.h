#pragma once

#include <memory>

#include "client/hosting/InitGameRequest.h"
#include "client/hosting/UserSession.h"
#include "client/services/DemoGameMetadataResponse.h"
#include "client/services/GameInfoMessage.h"
#include "client/services/GroupGameSessionMessage.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {
class Device;
}

// Holds the game-start record for the hosted games, which read it after their start scene has
// loaded; so the scene that carries it must keep it across loads. One per device. It builds the
// record (for a practice game from the practice reply, for a group game from the group the last
// session poll delivered) and lets the match-3 and bubble-shooter games leave.
class VelmoraDataManager : public engine::Behaviour {
public:
    // The device's data manager: the one created last, null before any or once it has gone.
    static VelmoraDataManager* instance();
    static VelmoraDataManager* instance(engine::Device& device);

    // Null until the first game; replaced by each new record.
    std::shared_ptr<::InitGameRequest> InitGame;
    // The local player: the very entry of InitGame->UsersSessions flagged current, not a copy.
    std::shared_ptr<UserSession> CurrentUser;
    // Raised by ExitGame; true when the player abandoned.
    engine::Event<bool> OnExitGame;
    // Set by the scene that holds the manager.
    bool isMobile = false;

    // Makes record the current one and its entry flagged current the current user (the last one
    // when several are flagged; none when no entry is).
    void SetInitGame(std::shared_ptr<::InitGameRequest> record);

    // The record of a practice game: always against the computer, without a group.
    void InitDemoGameRequest(const GameInfoMessage& gameInfo, const DemoGameMetadataResponse& demoGameMetadata);
    // The record of a group game, from the group as the last session poll delivered it.
    void InitGameRequest(const GameInfoMessage& gameInfo, const GroupGameSessionMessage& groupGameMessage);

    // Disconnects and drops the room clients of the match-3 and bubble-shooter session managers
    // that are alive, then raises OnExitGame(abandon). A failure is logged and thrown on.
    void ExitGame(bool abandon);
    // The games wait for the intro video; this client plays none.
    bool GetVideoDone() const { return true; }

protected:
    void Awake() override;

private:
    // Fields the two builders fill alike, the platform's address, session and launch marker
    // among them.
    std::shared_ptr<::InitGameRequest> CommonRecord(const GameInfoMessage& gameInfo) const;
};
