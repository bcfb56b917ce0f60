#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks the server to mail a password-reset link.
struct SendForgotPasswordRequest {
    std::optional<std::string> Email;

    static constexpr auto JsonFields() {
        using R = SendForgotPasswordRequest;
        using engine::json::Field;
        return std::tuple{Field{"Email", &R::Email}};
    }
};
