#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/hosting/UserSession.h"

// The game-start record the platform hands to a hosted game: which room, which players, which
// time limits and instructions. An empty text stands for "none".
struct InitGameRequest {
    std::string VelmoraServerIP;
    std::string VelmoraServerPort;
    std::string UserSessionId;
    std::string CloudAppId;
    std::string Region;
    bool VsComp = false;
    std::string GroupId;
    std::string GameId;
    std::int32_t StopGameDisconnectionSeconds = 0;
    std::int32_t MaxPlayTimeSeconds = 0;
    std::int32_t MaxResumeTimeSeconds = 0;
    std::int32_t MaxStartTimeSeconds = 0;
    std::vector<std::int32_t> GameInstructions;
    // One entry per player; the count is the room size. Entries are shared so that a game can
    // compare an entry with the data manager's current user by identity.
    std::vector<std::shared_ptr<UserSession>> UsersSessions;
    std::string RoomName;
    std::int32_t PlayerTtl = 0;     // ms the room keeps a departed player
    std::int32_t EmptyRoomTtl = 0;  // ms the room outlives its last player
    std::string ServerAddress;      // master address; empty: connect by region
    std::string ID;                 // the launch marker
    bool WebMobilePortraitMode = false;
};
