/*
 * Wraps a list of 32-bit integers in a JSON object, which lets GroupGameSessionMessage nest it as
 * an optional member of its own.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"

// Integers whose meaning each hosted game defines.
struct GroupGameInstructionsMessage {
    std::optional<std::vector<std::int32_t>> Instructions;

    static constexpr auto JsonFields() {
        using R = GroupGameInstructionsMessage;
        using engine::json::Field;
        return std::tuple{Field{"Instructions", &R::Instructions}};
    }
};
