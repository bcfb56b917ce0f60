#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks for the room and players of a practice game.
struct GetDemoGameMetadataRequest {
    std::optional<std::string> GameId;
    std::optional<std::string> UserId;

    static constexpr auto JsonFields() {
        using R = GetDemoGameMetadataRequest;
        using engine::json::Field;
        return std::tuple{Field{"GameId", &R::GameId}, Field{"UserId", &R::UserId}};
    }
};
