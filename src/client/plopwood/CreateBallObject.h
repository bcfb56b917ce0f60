/*
 * Tells the other clients which ball comes next, so their copy of the sender's board can create
 * the same one. The colour travels as a name and the position as three numbers.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/plopwood/MessageText.h"
#include "engine/json/Field.h"

// Event 3: a new next ball and its colour; the position is board-relative.
struct CreateBallObject {
    int playerId = 0;
    MessageText::WirePosition position;
    // Free text until ParseColor accepts it; Dispatch refuses an unknown name, and Apply relies on
    // that.
    std::string color;

    static constexpr auto JsonFields() {
        using R = CreateBallObject;
        using engine::json::Field;
        return std::tuple{Field{"playerId", &R::playerId}, Field{"position", &R::position}, Field{"color", &R::color}};
    }
    std::string ToString() const {
        return MessageText()
            .Int("playerId", playerId)
            .Position("position", position.ToVec3())
            .Text("color", color)
            .Take();
    }
    static std::optional<CreateBallObject> FromString(std::string_view text, std::string* error = nullptr) {
        return MessageText::Read<CreateBallObject>(text, error);
    }
};
