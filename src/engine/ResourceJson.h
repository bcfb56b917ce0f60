#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace engine {

// A text resource as a JSON document, for the few readers that walk one; kept apart so that
// Resources.h stays free of the JSON library. Empty (and logged) when missing or not valid JSON.
std::optional<nlohmann::json> LoadJson(const Resources& resources, std::string_view path);

}  // namespace engine
