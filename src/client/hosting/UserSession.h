#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/hosting/GamesWinningStatus.h"

// One player of a game-start record. Held by shared pointer in the record, so that the data
// manager's current user can be that very entry.
struct UserSession {
    std::int32_t AIDifficulty = 0;
    std::string UserId;
    std::string PlayerName;
    std::vector<std::uint8_t> PlayerImage;  // encoded PNG or JPEG; empty when absent
    double UserScore = 0;
    bool GameSessionEnded = false;
    GamesWinningStatus WinningStatus = GamesWinningStatus::None;
    std::string LastUpdate;
    std::int32_t GameTimeCount = 0;
    std::int32_t Index = 0;
    bool CurrentUser = false;
    bool IsComp = false;
    bool IsRobot = false;
    std::int32_t WeakMoveInterval = 0;
    std::int32_t WeakMoveRank = 0;
};
