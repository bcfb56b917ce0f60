#pragma once

#include <memory>
#include <string>

#include "client/hosting/InitGameRequest.h"
#include "client/services/GameInfoMessage.h"
#include "client/services/GroupGameSessionMessage.h"

namespace harness {

// What a group game's start record takes besides the catalogue entry and the group.
struct GameStartContext {
    std::string serverAddress;  // the platform's base address, scheme and host
    std::string serverPort;     // the games-metadata service's port
    std::string sessionId;      // the local player's platform session
    std::string launchMarker;
};

// The game-start record of a group game, filled from the catalogue entry and the group as the
// platform's last session poll delivered it; one entry per player in the group's order.
std::shared_ptr<InitGameRequest> MakeGroupGameStart(const GameInfoMessage& game, const GroupGameSessionMessage& group,
                                                    const GameStartContext& context);

}  // namespace harness
