/*
 * Pairs a game's id with its count of online players.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Players online in one game.
struct GameOnlineUsersInfoMessage {
    std::optional<std::string> GameId;
    // Starts at 0, so zero alone does not tell an empty game from a count never filled.
    std::int32_t OnlineUsers = 0;

    static constexpr auto JsonFields() {
        using R = GameOnlineUsersInfoMessage;
        using engine::json::Field;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"OnlineUsers", &R::OnlineUsers}};
    }
};
