/*
 * Sends a user id and a phone number, both as texts, so a leading zero or plus sign in the number
 * is kept.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks for the registration bonus's code by text message.
struct SendGiftVerificationCodeRequest {
    std::optional<std::string> UserId;
    std::optional<std::string> PhoneNumber;

    static constexpr auto JsonFields() {
        using R = SendGiftVerificationCodeRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserId", &R::UserId}, Field{"PhoneNumber", &R::PhoneNumber}};
    }
};
