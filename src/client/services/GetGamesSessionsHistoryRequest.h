#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks for one page of the user's finished games; StartIndex counts from 0.
struct GetGamesSessionsHistoryRequest {
    std::int32_t StartIndex = 0;
    std::int32_t PageSize = 0;
    std::optional<std::string> UserId;

    static constexpr auto JsonFields() {
        using R = GetGamesSessionsHistoryRequest;
        using engine::json::Field;
        return std::tuple{Field{"StartIndex", &R::StartIndex}, Field{"PageSize", &R::PageSize},
                          Field{"UserId", &R::UserId}};
    }
};
