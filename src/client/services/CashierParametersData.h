/*
 * Holds the smallest withdrawal amount and the address of the text describing withdrawals.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/Decimal.h"
#include "engine/json/Field.h"

// The cashier's parameters.
struct CashierParametersData {
    // A Decimal, whereas the withdrawal request carries its amount as text, so comparing the two
    // needs a conversion first.
    engine::Decimal MinimumWithdrawAmount;
    std::optional<std::string> WithdrawDescriptionURL;

    static constexpr auto JsonFields() {
        using R = CashierParametersData;
        using engine::json::Field;
        return std::tuple{Field{"MinimumWithdrawAmount", &R::MinimumWithdrawAmount},
                          Field{"WithdrawDescriptionURL", &R::WithdrawDescriptionURL}};
    }
};
