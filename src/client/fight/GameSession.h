#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/hosting/UserSession.h"

// The record of one fighting match, copied from the game-start record by the match manager. The
// sessions are the record's own entries, so a score set here is the one the platform reads.
class GameSession {
public:
    std::string ServerAddress;
    std::string CloudAppId;
    std::string Region;
    std::int32_t PlayerTtl = 0;
    std::int32_t EmptyRoomTtl = 0;
    std::string RoomName;
    std::string GameId;
    std::string GroupId;
    std::int32_t StopGameDisconnectionSeconds = 0;
    std::int32_t MaxResumeTimeSeconds = 0;
    std::int32_t MaxStartTimeSeconds = 0;
    bool VSComp = false;
    std::int32_t MaxPlayTimeSeconds = 0;
    std::int32_t CurrentUserIndex = 0;
    std::int32_t CompIndex = 0;
    std::vector<std::shared_ptr<UserSession>> AllUsersSessions;
    bool IsGameRunning = false;
    std::vector<std::int32_t> Instructions;
    // Set by the match manager once Init has copied the record.
    bool InitDone = false;

    bool IsServer() const { return CurrentUserIndex == 0; }
    // Throws std::logic_error("Init was not done.") before Init.
    std::int32_t GetOtherPlayerIndex() const;
    // Throws when the record held no such session.
    UserSession& GetCurrentUserSession() const;
    UserSession& Session(std::int32_t index) const;
    void UpdateScore(std::int32_t index, double score);

    // The platform's verdict: one status (1 to 3) and one score per session, by index. Throws
    // std::invalid_argument("Invalid end game request.") and changes nothing unless every entry
    // is valid, so a bad reply never leaves half the sessions settled.
    void EndUserGameAndSetFinalState(const std::vector<std::int32_t>& endStatuses, const std::vector<double>& scores);
};
