#pragma once

#include <optional>
#include <tuple>

#include "client/services/MoneyStatusData.h"
#include "engine/json/Field.h"

// Whether the registration was withdrawn, with the balances afterwards.
struct UnregisterFromGroupGameResponse {
    bool Done = false;
    std::optional<::MoneyStatusData> MoneyStatus;

    static constexpr auto JsonFields() {
        using R = UnregisterFromGroupGameResponse;
        using engine::json::Field;
        return std::tuple{Field{"Done", &R::Done}, Field{"MoneyStatus", &R::MoneyStatus}};
    }
};
