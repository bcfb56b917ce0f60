/*
 * Names the user, the package and the payment method of a deposit in one JSON object.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Starts a deposit payment. MoneyStatus is a plain number here, always 2 (real money).
struct PreProcessTransactionRequest {
    // Starts at 0, which is no value of the MoneyStatus enumeration, so the code that fills the
    // request has to store the 2.
    std::int32_t MoneyStatus = 0;
    std::optional<std::string> UserId;
    std::optional<std::string> PackageId;
    std::optional<std::string> PaymentMethod;

    static constexpr auto JsonFields() {
        using R = PreProcessTransactionRequest;
        using engine::json::Field;
        return std::tuple{Field{"MoneyStatus", &R::MoneyStatus}, Field{"UserId", &R::UserId},
                          Field{"PackageId", &R::PackageId}, Field{"PaymentMethod", &R::PaymentMethod}};
    }
};
