#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// The id of a sent bonus code, to be sent back with the code.
struct SendGiftVerificationCodeResponse {
    std::optional<std::string> RequestId;

    static constexpr auto JsonFields() {
        using R = SendGiftVerificationCodeResponse;
        using engine::json::Field;
        return std::tuple{Field{"RequestId", &R::RequestId}};
    }
};
