/*
 * Identifies one user and one group game in a JSON object; both ids start absent, so the caller
 * has to fill in both.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Leaves a group game before it starts.
struct GroupGameUnregisterRequest {
    std::optional<std::string> UserId;
    std::optional<std::string> GroupGameId;

    static constexpr auto JsonFields() {
        using R = GroupGameUnregisterRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserId", &R::UserId}, Field{"GroupGameId", &R::GroupGameId}};
    }
};
