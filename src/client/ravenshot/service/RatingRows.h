#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ravenshot/data/TableUnit.h"

// The rows of a rating reply ("players") and the local player's row ("localPlayer").
struct RatingRows {
    // withCountry: each row carries "countryId" (the country rating's rows do not).
    static std::vector<TableUnit> Read(const nlohmann::json& json, bool withCountry);
    static std::optional<TableUnit> Local(const nlohmann::json& json);
};
