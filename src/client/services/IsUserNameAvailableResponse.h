#pragma once

#include <tuple>

#include "engine/json/Field.h"

// Whether no account uses the asked name.
struct IsUserNameAvailableResponse {
    bool IsAvailable = false;

    static constexpr auto JsonFields() {
        using R = IsUserNameAvailableResponse;
        using engine::json::Field;
        return std::tuple{Field{"IsAvailable", &R::IsAvailable}};
    }
};
