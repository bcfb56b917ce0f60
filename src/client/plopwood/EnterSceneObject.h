/*
 * Holds a single player id as JSON, shared by the event that announces a player and the one that
 * requests a board.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "client/plopwood/MessageText.h"
#include "engine/json/Field.h"

// Events 1 and 7: the player who entered, or the player whose board is wanted.
struct EnterSceneObject {
    // In a board request this is the board's owner, not the sender, so Dispatch checks the two
    // events differently.
    int playerId = 0;

    static constexpr auto JsonFields() {
        using R = EnterSceneObject;
        using engine::json::Field;
        return std::tuple{Field{"playerId", &R::playerId}};
    }
    std::string ToString() const { return MessageText().Int("playerId", playerId).Take(); }
    static std::optional<EnterSceneObject> FromString(std::string_view text, std::string* error = nullptr) {
        return MessageText::Read<EnterSceneObject>(text, error);
    }
};
