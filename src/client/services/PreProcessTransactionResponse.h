/*
 * Receives one address as an optional text; check that it is present before opening it, as it
 * starts out absent.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// The payment page of a started deposit.
struct PreProcessTransactionResponse {
    std::optional<std::string> TransactionURL;

    static constexpr auto JsonFields() {
        using R = PreProcessTransactionResponse;
        using engine::json::Field;
        return std::tuple{Field{"TransactionURL", &R::TransactionURL}};
    }
};
