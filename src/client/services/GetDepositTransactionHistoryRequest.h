/*
 * Sends a single user id as a JSON object; it has no paging members, unlike the request for
 * finished games.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks for the user's deposits.
struct GetDepositTransactionHistoryRequest {
    std::optional<std::string> UserId;

    static constexpr auto JsonFields() {
        using R = GetDepositTransactionHistoryRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserId", &R::UserId}};
    }
};
