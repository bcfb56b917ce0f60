/*
 * Defines the messages sent while a game is running: a score update and an abandon notice, each
 * with its reply. Having no envelope, they carry no platform flags, and the fields that identify
 * game and player are marked Required. The replies start with false flags and code 0, so success
 * has to be set explicitly.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "sandbox/wire/Envelopes.h"

// The two exchanges of a running game that travel without envelope.
namespace sandbox::wire {

struct UpdateGroupGameSessionRequestMessage {
    // The one field of this request not marked Required; as it starts at 0, a missing score and a
    // real score of 0 look alike afterwards.
    double ComputerScore = 0;
    std::string GroupGameId;
    std::string UserId;
    double UserScore = 0;
    bool UserSessionEnded = false;
    static constexpr auto JsonFields() {
        using R = UpdateGroupGameSessionRequestMessage;
        using enum Presence;
        return std::tuple{Field{"ComputerScore", &R::ComputerScore}, Field{"GroupGameId", &R::GroupGameId, Required},
                          Field{"UserId", &R::UserId, Required}, Field{"UserScore", &R::UserScore, Required},
                          Field{"UserSessionEnded", &R::UserSessionEnded, Required}};
    }
};

struct UpdateSessionResponseMessage {
    // Scores and winning statuses are parallel lists that name no user, so entries can be matched
    // only by position. Fill both in the same player order and to the same length.
    std::vector<double> AllUsersScores;
    std::vector<std::int32_t> AllUsersWinningStatuses;
    bool Done = false;
    bool GameCanceled = false;
    bool GameEnded = false;
    std::int32_t ServerCode = 0;
    static constexpr auto JsonFields() {
        using R = UpdateSessionResponseMessage;
        return std::tuple{Field{"AllUsersScores", &R::AllUsersScores},
                          Field{"AllUsersWinningStatuses", &R::AllUsersWinningStatuses},
                          Field{"Done", &R::Done},
                          Field{"GameCanceled", &R::GameCanceled},
                          Field{"GameEnded", &R::GameEnded},
                          Field{"ServerCode", &R::ServerCode}};
    }
};

struct AbandonGameRequestMessage {
    std::string GroupGameId;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = AbandonGameRequestMessage;
        using enum Presence;
        return std::tuple{Field{"GroupGameId", &R::GroupGameId, Required}, Field{"UserId", &R::UserId, Required}};
    }
};

// Has no scores or winning statuses; a client that abandons learns only whether it was accepted
// and the code.
struct AbandonGameResponseMessage {
    bool Done = false;
    std::int32_t ServerCode = 0;
    static constexpr auto JsonFields() {
        using R = AbandonGameResponseMessage;
        return std::tuple{Field{"Done", &R::Done}, Field{"ServerCode", &R::ServerCode}};
    }
};

}  // namespace sandbox::wire
