/*
 * Holds a player's data in the form the server uses and converts it for the hosted game.
 * JsonFields binds the members to their JSON keys, and GetUserSession then builds a UserSession
 * from the filled record, leaving the record itself unchanged. Some members get another name on
 * the way, so follow them through that method when you rename or add one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/hosting/GamesWinningStatus.h"
#include "client/hosting/UserSession.h"
#include "engine/json/Field.h"

// One player of a group game or of a practice game.
struct GroupGameUserSessionMessage {
    std::optional<std::string> Country;
    std::int32_t AIDifficulty = 0;
    std::int32_t Index = 0;
    bool CurrentUser = false;
    // Raw bytes, held as a list of 8-bit numbers; GetUserSession copies them whole into
    // PlayerImage.
    std::optional<std::vector<std::uint8_t>> Picture;
    // Becomes GameSessionEnded in the UserSession, and concerns this player;
    // GroupGameSessionMessage has an Ended of its own.
    bool Ended = false;
    bool WinningStatusMessageShowed = false;
    ::GamesWinningStatus WinningStatus{};
    std::optional<std::string> Id;
    // The id that identifies the player in the UserSession; Id stays behind in this record.
    std::optional<std::string> UserId;
    std::optional<std::string> GroupGameId;
    std::optional<std::string> LastUpdateTime;
    std::optional<std::string> TimeLeft;
    bool StartedToPlay = false;
    // Becomes UserScore in the UserSession.
    double Score = 0;
    // Becomes PlayerName in the UserSession, or an empty text when it is absent.
    std::optional<std::string> UserName;
    bool IsComp = false;
    bool IsRobot = false;
    std::int32_t WeakMoveInterval = 0;
    std::int32_t WeakMoveRank = 0;

    // The hosted game's player entry; Country, Id, GroupGameId, TimeLeft, StartedToPlay and
    // WinningStatusMessageShowed are not carried over.
    UserSession GetUserSession() const;

    static constexpr auto JsonFields() {
        using R = GroupGameUserSessionMessage;
        using engine::json::Field;
        // A member that the hosted game needs takes two edits: a Field here and an assignment in
        // GetUserSession.
        return std::tuple{Field{"Country", &R::Country},
                          Field{"AIDifficulty", &R::AIDifficulty},
                          Field{"Index", &R::Index},
                          Field{"CurrentUser", &R::CurrentUser},
                          Field{"Picture", &R::Picture},
                          Field{"Ended", &R::Ended},
                          Field{"WinningStatusMessageShowed", &R::WinningStatusMessageShowed},
                          Field{"WinningStatus", &R::WinningStatus},
                          Field{"Id", &R::Id},
                          Field{"UserId", &R::UserId},
                          Field{"GroupGameId", &R::GroupGameId},
                          Field{"LastUpdateTime", &R::LastUpdateTime},
                          Field{"TimeLeft", &R::TimeLeft},
                          Field{"StartedToPlay", &R::StartedToPlay},
                          Field{"Score", &R::Score},
                          Field{"UserName", &R::UserName},
                          Field{"IsComp", &R::IsComp},
                          Field{"IsRobot", &R::IsRobot},
                          Field{"WeakMoveInterval", &R::WeakMoveInterval},
                          Field{"WeakMoveRank", &R::WeakMoveRank}};
    }
};
