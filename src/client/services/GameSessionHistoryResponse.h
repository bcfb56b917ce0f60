/*
 * Pairs a page of history rows with a total, bound to their JSON keys by JsonFields.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "client/services/GameSessionHistoryItem.h"
#include "engine/json/Field.h"

// One page of finished games and the size of the whole history.
struct GameSessionHistoryResponse {
    std::optional<std::vector<::GameSessionHistoryItem>> GameSessionHistoryItems;
    // Not the length of GameSessionHistoryItems: a page can hold 20 rows while this says 45, so
    // paging has to go by this number.
    std::int32_t TotalNumOfRecords = 0;

    static constexpr auto JsonFields() {
        using R = GameSessionHistoryResponse;
        using engine::json::Field;
        return std::tuple{Field{"GameSessionHistoryItems", &R::GameSessionHistoryItems},
                          Field{"TotalNumOfRecords", &R::TotalNumOfRecords}};
    }
};
