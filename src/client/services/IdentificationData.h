/*
 * Pairs a session id with a user id in a JSON object; both are absent until the caller fills them
 * in.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Names the session that a logout ends.
struct IdentificationData {
    std::optional<std::string> SessionId;
    std::optional<std::string> UserId;

    static constexpr auto JsonFields() {
        using R = IdentificationData;
        using engine::json::Field;
        return std::tuple{Field{"SessionId", &R::SessionId}, Field{"UserId", &R::UserId}};
    }
};
