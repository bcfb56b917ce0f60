#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"

// One profile update; the members its operation does not set stay null. OldPassword
// confirms every update.
struct UpdateUserDetailsRequest {
    std::optional<std::string> UserId;
    std::optional<std::vector<std::uint8_t>> Picture;
    std::optional<std::string> OldPassword;
    std::optional<std::string> NewPassword;
    std::optional<std::string> NewMail;

    static constexpr auto JsonFields() {
        using R = UpdateUserDetailsRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserId", &R::UserId}, Field{"Picture", &R::Picture},
                          Field{"OldPassword", &R::OldPassword}, Field{"NewPassword", &R::NewPassword},
                          Field{"NewMail", &R::NewMail}};
    }
};
