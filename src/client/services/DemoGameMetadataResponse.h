/*
 * Describes where a practice game is played and who takes part, with the room's lifetimes and the
 * game's instructions.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/services/GroupGameUserSessionMessage.h"
#include "engine/json/Field.h"

// The room and players of a practice game. The computer flag is spelled VsComp here.
struct DemoGameMetadataResponse {
    std::optional<std::string> Region;
    // The JSON key must keep this spelling too, since the table below names it separately from the
    // member.
    bool VsComp = false;
    std::optional<std::vector<std::int32_t>> GameInstructions;
    std::optional<std::string> RoomName;
    // The zero initialisers matter: without them a default-created object would hold indeterminate
    // numbers here and in EmptyRoomTtl.
    std::int32_t PlayerTtl = 0;
    std::int32_t EmptyRoomTtl = 0;
    std::optional<std::string> ServerAddress;
    std::optional<std::string> ID;
    // Unset means that no list was given, while an empty vector is a list without players; check
    // for a value before looping.
    std::optional<std::vector<::GroupGameUserSessionMessage>> UsersSessions;

    static constexpr auto JsonFields() {
        using R = DemoGameMetadataResponse;
        using engine::json::Field;
        return std::tuple{Field{"Region", &R::Region},
                          Field{"VsComp", &R::VsComp},
                          Field{"GameInstructions", &R::GameInstructions},
                          Field{"RoomName", &R::RoomName},
                          Field{"PlayerTtl", &R::PlayerTtl},
                          Field{"EmptyRoomTtl", &R::EmptyRoomTtl},
                          Field{"ServerAddress", &R::ServerAddress},
                          Field{"ID", &R::ID},
                          Field{"UsersSessions", &R::UsersSessions}};
    }
};
