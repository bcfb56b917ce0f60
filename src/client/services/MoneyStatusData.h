#pragma once

#include <tuple>

#include "client/services/MoneyStatus.h"
#include "engine/Decimal.h"
#include "engine/json/Field.h"

// A user's balances.
struct MoneyStatusData {
    engine::Decimal Available;
    engine::Decimal InPlay;
    ::MoneyStatus MoneyStatus{};

    static constexpr auto JsonFields() {
        using R = MoneyStatusData;
        using engine::json::Field;
        return std::tuple{Field{"Available", &R::Available}, Field{"InPlay", &R::InPlay},
                          Field{"MoneyStatus", &R::MoneyStatus}};
    }
};

// The real-money balances: the same members on the wire.
struct RealMoneyStatus : MoneyStatusData {
    using JsonBase = MoneyStatusData;
    static constexpr auto JsonFields() { return std::tuple{}; }
};

// The play-money status: an object without members; whatever the server puts in it is skipped.
struct PlayMoneyStatus {
    static constexpr auto JsonFields() { return std::tuple{}; }
};
