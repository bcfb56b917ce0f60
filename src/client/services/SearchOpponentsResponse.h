/*
 * Returns a flag, the balances and the joined group game; the last two are optional, so test them
 * before use.
 */
#pragma once

#include <optional>
#include <tuple>

#include "client/services/GroupGameSessionMessage.h"
#include "client/services/MoneyStatusData.h"
#include "engine/json/Field.h"

// The group game in which the user is now registered.
struct SearchOpponentsResponse {
    bool Done = false;
    // Holds a whole MoneyStatusData with its amounts, not the enumeration that
    // SearchOpponentsRequest sends under the same key.
    std::optional<::MoneyStatusData> MoneyStatus;
    std::optional<::GroupGameSessionMessage> GroupGameSession;

    static constexpr auto JsonFields() {
        using R = SearchOpponentsResponse;
        using engine::json::Field;
        return std::tuple{Field{"Done", &R::Done}, Field{"MoneyStatus", &R::MoneyStatus},
                          Field{"GroupGameSession", &R::GroupGameSession}};
    }
};
