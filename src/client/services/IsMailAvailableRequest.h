#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks whether an e-mail address is still free.
struct IsMailAvailableRequest {
    std::optional<std::string> Mail;

    static constexpr auto JsonFields() {
        using R = IsMailAvailableRequest;
        using engine::json::Field;
        return std::tuple{Field{"Mail", &R::Mail}};
    }
};
