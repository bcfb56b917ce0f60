/*
 * Holds one entry of the withdrawal history and tells the JSON codec which member belongs to which
 * name. A member needs its own Field in JsonFields to take part in that mapping.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"

// One withdrawal; the amount is a text.
struct WithdrawTransactionHistoryResponse {
    std::optional<std::string> Comment;
    std::optional<std::string> Amount;
    std::optional<std::string> Id;
    // Both times are kept as texts; nothing here parses them.
    std::optional<std::string> DateTimeRequested;
    std::optional<std::string> UserId;
    // Unlike the optional members it has no absent state: an entry that was never filled reads as
    // false.
    bool Succeeded = false;
    std::optional<std::string> DateTimeHandled;
    // An optional list of bytes, so no image and an empty image stay distinct.
    std::optional<std::vector<std::uint8_t>> Image;
    std::optional<std::string> PaymentMethod;

    static constexpr auto JsonFields() {
        using R = WithdrawTransactionHistoryResponse;
        using engine::json::Field;
        return std::tuple{Field{"Comment", &R::Comment},
                          Field{"Amount", &R::Amount},
                          Field{"Id", &R::Id},
                          Field{"DateTimeRequested", &R::DateTimeRequested},
                          Field{"UserId", &R::UserId},
                          Field{"Succeeded", &R::Succeeded},
                          Field{"DateTimeHandled", &R::DateTimeHandled},
                          Field{"Image", &R::Image},
                          Field{"PaymentMethod", &R::PaymentMethod}};
    }
};
