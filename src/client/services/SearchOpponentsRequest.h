/*
 * Carries the choice of game, stake and table size together with the user's identity. MoneyStatus
 * starts at 0, which is neither Play nor Real, so the caller has to choose one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "client/services/MoneyStatus.h"
#include "engine/Decimal.h"
#include "engine/json/Field.h"

// Registers the user for a group game of this game, buy-in and room size.
struct SearchOpponentsRequest {
    engine::Decimal BuyIn;
    // An integer that starts at 0, so the caller has to set the wanted number of seats.
    std::int32_t RoomSize = 0;
    std::optional<std::string> GameId;
    std::optional<std::string> UserId;
    ::MoneyStatus MoneyStatus{};
    std::optional<std::string> ClientIp;
    bool IsDev = false;

    static constexpr auto JsonFields() {
        using R = SearchOpponentsRequest;
        using engine::json::Field;
        return std::tuple{
            Field{"BuyIn", &R::BuyIn},   Field{"RoomSize", &R::RoomSize},       Field{"GameId", &R::GameId},
            Field{"UserId", &R::UserId}, Field{"MoneyStatus", &R::MoneyStatus}, Field{"ClientIp", &R::ClientIp},
            Field{"IsDev", &R::IsDev}};
    }
};
