/*
 * Holds one row of the game history and binds its members to JSON keys. The texts and the nested
 * group game are optional, so a missing one stays distinct from an empty one, while the numbers
 * start at 0 and cannot show that they were missing.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "client/services/GroupGameSessionMessage.h"
#include "client/services/WinningStatus.h"
#include "engine/json/Field.h"

// One finished game of the user. Its amounts are doubles; dates are texts, shown as received.
struct GameSessionHistoryItem {
    std::optional<std::string> GameName;
    std::optional<std::string> GameId;
    std::optional<std::string> DateTime;
    ::WinningStatus WinningStatus{};
    double BuyIn = 0;
    double TablePrize = 0;
    double UserProfit = 0;
    std::int32_t RoomSize = 0;
    std::optional<std::string> AccountStateAfter;
    // The member has the name of its type, so the type is written with a leading ::, as without it
    // the name would change its meaning inside the struct.
    std::optional<::GroupGameSessionMessage> GroupGameSessionMessage;

    static constexpr auto JsonFields() {
        using R = GameSessionHistoryItem;
        using engine::json::Field;
        return std::tuple{Field{"GameName", &R::GameName},
                          Field{"GameId", &R::GameId},
                          Field{"DateTime", &R::DateTime},
                          Field{"WinningStatus", &R::WinningStatus},
                          Field{"BuyIn", &R::BuyIn},
                          Field{"TablePrize", &R::TablePrize},
                          Field{"UserProfit", &R::UserProfit},
                          Field{"RoomSize", &R::RoomSize},
                          Field{"AccountStateAfter", &R::AccountStateAfter},
                          Field{"GroupGameSessionMessage", &R::GroupGameSessionMessage}};
    }
};
