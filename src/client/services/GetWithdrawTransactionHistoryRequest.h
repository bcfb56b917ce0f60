/*
 * Has the same shape as the deposit history request, but is a type of its own, so the two cannot
 * be mixed up.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks for the user's withdrawals.
struct GetWithdrawTransactionHistoryRequest {
    std::optional<std::string> UserId;

    static constexpr auto JsonFields() {
        using R = GetWithdrawTransactionHistoryRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserId", &R::UserId}};
    }
};
