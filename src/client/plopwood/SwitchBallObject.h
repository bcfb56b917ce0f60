/*
 * Carries one player number to and from JSON text. ToString writes the "playerId" key by hand
 * while JsonFields names it again, so a renamed or added field has to be changed in both places.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/plopwood/MessageText.h"
#include "engine/json/Field.h"

// Event 6: the sender swapped its launcher ball and its next ball.
struct SwitchBallObject {
    int playerId = 0;

    static constexpr auto JsonFields() {
        using R = SwitchBallObject;
        using engine::json::Field;
        return std::tuple{Field{"playerId", &R::playerId}};
    }
    std::string ToString() const { return MessageText().Int("playerId", playerId).Take(); }
    static std::optional<SwitchBallObject> FromString(std::string_view text, std::string* error = nullptr) {
        return MessageText::Read<SwitchBallObject>(text, error);
    }
};
