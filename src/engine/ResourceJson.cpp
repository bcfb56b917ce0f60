/*
 * Reads a resource's text and parses it into a JSON document, reporting bad JSON through the
 * Resources object's own log.
 */
#include "engine/ResourceJson.h"

#include <string>

#include "engine/Log.h"

namespace engine {

std::optional<nlohmann::json> LoadJson(const Resources& resources, std::string_view path) {
    auto text = resources.LoadText(path);
    if (!text) return std::nullopt;
    // The false argument makes bad input a discarded value instead of an exception.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        resources.Logger().Error("Resource \"" + std::string(path) + "\" is not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace engine
