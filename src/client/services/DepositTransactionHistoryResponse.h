/*
 * Holds one entry of the deposit history, from request to handling, with its JSON table.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"

// One deposit; amounts are texts.
struct DepositTransactionHistoryResponse {
    std::optional<std::string> Comment;
    // Both this count and Price are strings, so adding or sorting them as numbers needs parsing;
    // as text, "100" sorts before "20".
    std::optional<std::string> ChipsCount;
    std::optional<std::string> Id;
    std::optional<std::string> DateTimeRequested;
    std::optional<std::string> Price;
    std::optional<std::string> UserId;
    // False is also the starting value, so alone it does not tell a failed deposit from one still
    // waiting.
    bool Succeeded = false;
    std::optional<std::string> DateTimeHandled;
    // Raw bytes instead of a text or link; the type records no image format.
    std::optional<std::vector<std::uint8_t>> Image;
    std::optional<std::string> PaymentMethod;

    static constexpr auto JsonFields() {
        using R = DepositTransactionHistoryResponse;
        using engine::json::Field;
        return std::tuple{Field{"Comment", &R::Comment},
                          Field{"ChipsCount", &R::ChipsCount},
                          Field{"Id", &R::Id},
                          Field{"DateTimeRequested", &R::DateTimeRequested},
                          Field{"Price", &R::Price},
                          Field{"UserId", &R::UserId},
                          Field{"Succeeded", &R::Succeeded},
                          Field{"DateTimeHandled", &R::DateTimeHandled},
                          Field{"Image", &R::Image},
                          Field{"PaymentMethod", &R::PaymentMethod}};
    }
};
