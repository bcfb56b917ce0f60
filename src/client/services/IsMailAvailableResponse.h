#pragma once

#include <tuple>

#include "engine/json/Field.h"

// Whether no account uses the asked address.
struct IsMailAvailableResponse {
    bool IsAvailable = false;

    static constexpr auto JsonFields() {
        using R = IsMailAvailableResponse;
        using engine::json::Field;
        return std::tuple{Field{"IsAvailable", &R::IsAvailable}};
    }
};
