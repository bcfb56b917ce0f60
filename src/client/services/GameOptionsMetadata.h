/*
 * Describes a table by its buy-in, number of seats and prize.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/Decimal.h"
#include "engine/json/Field.h"

// One table offer.
struct GameOptionsMetadata {
    // Buy-in and prize share the Decimal type, so they can be compared without converting.
    engine::Decimal BuyIn;
    std::int32_t RoomSize = 0;
    engine::Decimal Prize;

    static constexpr auto JsonFields() {
        using R = GameOptionsMetadata;
        using engine::json::Field;
        return std::tuple{Field{"BuyIn", &R::BuyIn}, Field{"RoomSize", &R::RoomSize}, Field{"Prize", &R::Prize}};
    }
};
