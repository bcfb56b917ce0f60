#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "client/services/ErrorCodes.h"
#include "engine/json/Field.h"

// The platform's reply to a score report, without envelope: a reply lacking any member does not
// decode. The two lists hold one entry per player, in the game-start record's order.
struct UpdateSessionResponseMessage {
    bool Done = false;
    bool GameEnded = false;
    std::optional<std::vector<std::int32_t>> AllUsersWinningStatuses;
    std::optional<std::vector<double>> AllUsersScores;
    ErrorCodes ServerCode{};
    bool GameCanceled = false;

    static constexpr auto JsonFields() {
        using R = UpdateSessionResponseMessage;
        using engine::json::Field;
        using enum engine::json::Presence;
        return std::tuple{Field{"Done", &R::Done, Required},
                          Field{"GameEnded", &R::GameEnded, Required},
                          Field{"AllUsersWinningStatuses", &R::AllUsersWinningStatuses, Required},
                          Field{"AllUsersScores", &R::AllUsersScores, Required},
                          Field{"ServerCode", &R::ServerCode, Required},
                          Field{"GameCanceled", &R::GameCanceled, Required}};
    }
};
