/*
 * Describes one joinable group game for the JSON code; BuyIn and Prize are engine::Decimal here,
 * whereas GameSessionHistoryItem keeps its amounts as doubles, so moving values between the two
 * needs a conversion.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/Decimal.h"
#include "engine/json/Field.h"

// An open group game that the user could join.
struct GameSearchSuggestionMessage {
    std::optional<std::string> GameId;
    std::optional<std::string> GroupGameId;
    engine::Decimal BuyIn;
    engine::Decimal Prize;
    std::int32_t RoomSize = 0;

    static constexpr auto JsonFields() {
        using R = GameSearchSuggestionMessage;
        using engine::json::Field;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"GroupGameId", &R::GroupGameId}, Field{"BuyIn", &R::BuyIn},
                          Field{"Prize", &R::Prize}, Field{"RoomSize", &R::RoomSize}};
    }
};
