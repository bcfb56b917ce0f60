/*
 * Names the game, user and kind of money for which tables are wanted.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "client/services/MoneyStatus.h"
#include "engine/json/Field.h"

// Asks for the tables that a game offers.
struct GameOptionsRequest {
    std::optional<std::string> GameId;
    std::optional<std::string> ClientIp;
    // False unless the caller sets it, so a request is not marked as development by default.
    bool IsDev = false;
    // The member after this one is written ::MoneyStatus because it shares its type's name, and
    // its braces give it a defined zero value.
    std::optional<std::string> UserId;
    ::MoneyStatus MoneyStatus{};

    static constexpr auto JsonFields() {
        using R = GameOptionsRequest;
        using engine::json::Field;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"ClientIp", &R::ClientIp}, Field{"IsDev", &R::IsDev},
                          Field{"UserId", &R::UserId}, Field{"MoneyStatus", &R::MoneyStatus}};
    }
};
