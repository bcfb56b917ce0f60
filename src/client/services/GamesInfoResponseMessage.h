/*
 * Wraps the list of game descriptions as a JSON object with the single key Games; the list is
 * empty until one is stored.
 */
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "client/services/GameInfoMessage.h"
#include "engine/json/Field.h"

// The whole catalogue.
struct GamesInfoResponseMessage {
    std::optional<std::vector<::GameInfoMessage>> Games;

    static constexpr auto JsonFields() {
        using R = GamesInfoResponseMessage;
        using engine::json::Field;
        return std::tuple{Field{"Games", &R::Games}};
    }
};
