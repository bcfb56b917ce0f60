/*
 * Converts a board snapshot to message text and back through MessageText. The field names appear
 * twice, in JsonFields and in ToString, and the two lists have to stay alike for a snapshot to
 * survive the round trip.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/plopwood/MessageText.h"
#include "engine/json/Field.h"

// Event 2: a whole board, as its owner's device holds it.
struct BoardStateObject {
    int playerId = 0;
    std::string boardMap;
    std::string basketColor;
    std::string launchingColor;
    int score = 0;
    int time = 0;
    int randomIndex = 0;

    // Pairs each key with a member pointer, so a new field needs an entry here as well as its own
    // member.
    static constexpr auto JsonFields() {
        using R = BoardStateObject;
        using engine::json::Field;
        return std::tuple{Field{"playerId", &R::playerId},
                          Field{"boardMap", &R::boardMap},
                          Field{"basketColor", &R::basketColor},
                          Field{"launchingColor", &R::launchingColor},
                          Field{"score", &R::score},
                          Field{"time", &R::time},
                          Field{"randomIndex", &R::randomIndex}};
    }
    // Writes the keys in the order of JsonFields, numbers through Int and strings through Text.
    std::string ToString() const {
        return MessageText()
            .Int("playerId", playerId)
            .Text("boardMap", boardMap)
            .Text("basketColor", basketColor)
            .Text("launchingColor", launchingColor)
            .Int("score", score)
            .Int("time", time)
            .Int("randomIndex", randomIndex)
            .Take();
    }
    static std::optional<BoardStateObject> FromString(std::string_view text, std::string* error = nullptr) {
        return MessageText::Read<BoardStateObject>(text, error);
    }
};
