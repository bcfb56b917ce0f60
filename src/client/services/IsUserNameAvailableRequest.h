#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks whether a user name is still free.
struct IsUserNameAvailableRequest {
    std::optional<std::string> UserName;

    static constexpr auto JsonFields() {
        using R = IsUserNameAvailableRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserName", &R::UserName}};
    }
};
