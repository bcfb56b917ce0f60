#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"

// The user's record, sent in a registration and received after a login.
struct UserData {
    std::optional<std::string> Id;
    std::optional<std::string> Name;
    std::optional<std::vector<std::uint8_t>> Picture;  // encoded image bytes
    std::optional<std::string> CountryOfResidence;     // two-letter code
    std::optional<std::string> Email;

    static constexpr auto JsonFields() {
        using R = UserData;
        using engine::json::Field;
        return std::tuple{Field{"Id", &R::Id}, Field{"Name", &R::Name}, Field{"Picture", &R::Picture},
                          Field{"CountryOfResidence", &R::CountryOfResidence}, Field{"Email", &R::Email}};
    }
};
