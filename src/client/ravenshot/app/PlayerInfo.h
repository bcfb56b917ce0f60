/*
 * Plain data for one side of a match; online lookups go by the optional network player, offline
 * ones by list position.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/image/Texture.h"
#include "realtime/Room.h"

// One player of the match as this core fills it in.
struct PlayerInfo {
    PlayerInfo(std::optional<realtime::Player> player, bool isAI, std::int32_t weaponID, int level)
        : AssosiatedNetworkPlayer(std::move(player)), WeaponID(weaponID), IsAI(isAI), Level(level) {}

    std::optional<realtime::Player> AssosiatedNetworkPlayer;
    std::string Name;
    std::shared_ptr<engine::Texture> Avatar;
    std::int32_t WeaponID = 0;
    bool IsAI = false;
    int Level = 0;
    float CurrentScore = 0;
    float DecisiveShot = 0;

    // A regular score of 27 and a decisive shot of 9.5 give 36.5.
    float GetTotalScore() const { return CurrentScore + DecisiveShot; }
};
