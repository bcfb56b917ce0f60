#pragma once

#include <cstdint>
#include <memory>

#include "client/hosting/InitGameRequest.h"

// The rifle game's values in the platform's game-start record. A record that lacks an
// instruction gives -1 for it instead of reading past the list.
struct InitGameRequestExtensions {
    static std::int32_t GetLevelID(const InitGameRequest& record);
    static std::int32_t GetCompWeaponID(const InitGameRequest& record);
    // The last session flagged current, else the first; null for a record without sessions.
    static std::shared_ptr<UserSession> GetLocalUser(const InitGameRequest& record);
};
