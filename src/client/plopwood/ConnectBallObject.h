/*
 * Carries a finished shot's landing cell between clients as JSON. ConnectBallSend writes it, and
 * Dispatch reads it back and range-checks it before the cell, score and time reach a board.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/plopwood/MessageText.h"
#include "engine/json/Field.h"

// Event 5: the cell the launched ball attached to, with the score and seconds left then.
struct ConnectBallObject {
    // ConnectBallSend fills the record by position, so swapping two of these ints would still
    // compile and would send, say, the row as the column.
    int playerId = 0;
    int row = 0;
    int column = 0;
    int score = 0;
    int time = 0;

    static constexpr auto JsonFields() {
        using R = ConnectBallObject;
        using engine::json::Field;
        return std::tuple{Field{"playerId", &R::playerId}, Field{"row", &R::row}, Field{"column", &R::column},
                          Field{"score", &R::score}, Field{"time", &R::time}};
    }
    std::string ToString() const {
        return MessageText()
            .Int("playerId", playerId)
            .Int("row", row)
            .Int("column", column)
            .Int("score", score)
            .Int("time", time)
            .Take();
    }
    static std::optional<ConnectBallObject> FromString(std::string_view text, std::string* error = nullptr) {
        return MessageText::Read<ConnectBallObject>(text, error);
    }
};
