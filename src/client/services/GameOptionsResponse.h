/*
 * Receives the option tables of a reply: JsonFields ties the one JSON key to its member, which
 * stays empty until a list is stored.
 */
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "client/services/GameOptionsMetadata.h"
#include "engine/json/Field.h"

// The tables that a game offers.
struct GameOptionsResponse {
    std::optional<std::vector<::GameOptionsMetadata>> GamesOptions;

    static constexpr auto JsonFields() {
        using R = GameOptionsResponse;
        using engine::json::Field;
        return std::tuple{Field{"GamesOptions", &R::GamesOptions}};
    }
};
