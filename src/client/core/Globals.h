#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Color.h"

namespace Tarnwick {

// The platform client's constants.
class Globals {
public:
    static constexpr bool IsDev = false;
    static constexpr std::string_view SESSION_ID = "session_id";
    static constexpr std::string_view REMEMBER_ME = "remember_me";
    static constexpr std::string_view SERVER_PORT = "5006";
    static constexpr engine::Color ERROR_COLOR{0.77f, 0.30f, 0.40f, 1.0f};
    static constexpr engine::Color SUCCESS_COLOR{0.03f, 1.0f, 0.0f, 1.0f};

    // "https://" + the platform server's host (the setting "serverHost" of the current device).
    static std::string SERVER_IP();

    // Country display name to two-letter code (names compared exactly).
    static const std::unordered_map<std::string, std::string>& CountriesKey();
    // The rows in the order the table is built.
    static const std::vector<std::pair<std::string, std::string>>& CountriesKeyRows();
    // The code of a name, "" when the name is no key.
    static std::string CountryCodeOf(std::string_view countryName);
};

}  // namespace Tarnwick
