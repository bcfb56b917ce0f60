#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// The bonus code as typed, with the id of its code request.
struct VerifyGiftCodeRequest {
    std::optional<std::string> UserId;
    std::optional<std::string> Code;
    std::optional<std::string> VerificationId;

    static constexpr auto JsonFields() {
        using R = VerifyGiftCodeRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserId", &R::UserId}, Field{"Code", &R::Code},
                          Field{"VerificationId", &R::VerificationId}};
    }
};
