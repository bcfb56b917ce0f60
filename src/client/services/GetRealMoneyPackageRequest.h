/*
 * Sends a user id and a development flag as a JSON object; the flag is false unless the caller
 * sets it.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Asks for the deposit packages.
struct GetRealMoneyPackageRequest {
    std::optional<std::string> UserId;
    bool IsDev = false;

    static constexpr auto JsonFields() {
        using R = GetRealMoneyPackageRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserId", &R::UserId}, Field{"IsDev", &R::IsDev}};
    }
};
