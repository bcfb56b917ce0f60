/*
 * Describes a whole group game as it travels in JSON: its settings, its state, its room and its
 * players. It is nested in both SearchOpponentsResponse and GameSessionHistoryItem, so a change to
 * a key here alters both replies. The players are GroupGameUserSessionMessage values, each of
 * which can turn itself into the hosted game's UserSession.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/services/GroupGameInstructionsMessage.h"
#include "client/services/GroupGameState.h"
#include "client/services/GroupGameUserSessionMessage.h"
#include "engine/Decimal.h"
#include "engine/json/Field.h"

// A group game: one table of players with one buy-in and one prize. The computer flag
// is spelled VSComp here.
struct GroupGameSessionMessage {
    std::optional<std::string> ServerAddress;
    std::optional<std::string> Region;
    bool Ended = false;
    // Two layers can be empty here, this object and the list inside it, so check both before
    // reading an instruction.
    std::optional<::GroupGameInstructionsMessage> GroupGameInstructions;
    engine::Decimal Prize;
    std::optional<std::string> GameId;
    engine::Decimal BuyIn;
    std::int32_t MaxNumberOfPlayers = 0;
    // A plain number rather than the MoneyStatus enumeration; its start value 0 is neither Play
    // (1) nor Real (2).
    std::int32_t MoneyStatus = 0;
    bool VSComp = false;
    std::optional<std::string> GroupGameId;
    ::GroupGameState State{};
    std::int32_t Enrolled = 0;
    std::optional<std::string> PlayStartDateTime;
    // An absent list and an empty one are different states; test the optional before looping over
    // the players.
    std::optional<std::vector<::GroupGameUserSessionMessage>> Sessions;
    std::optional<std::string> RoomName;
    std::int32_t PlayerTtl = 0;
    std::int32_t EmptyRoomTtl = 0;

    static constexpr auto JsonFields() {
        using R = GroupGameSessionMessage;
        using engine::json::Field;
        // The list is kept by hand: a new member needs its own Field here, with the key spelled
        // exactly as on the wire.
        return std::tuple{Field{"ServerAddress", &R::ServerAddress},
                          Field{"Region", &R::Region},
                          Field{"Ended", &R::Ended},
                          Field{"GroupGameInstructions", &R::GroupGameInstructions},
                          Field{"Prize", &R::Prize},
                          Field{"GameId", &R::GameId},
                          Field{"BuyIn", &R::BuyIn},
                          Field{"MaxNumberOfPlayers", &R::MaxNumberOfPlayers},
                          Field{"MoneyStatus", &R::MoneyStatus},
                          Field{"VSComp", &R::VSComp},
                          Field{"GroupGameId", &R::GroupGameId},
                          Field{"State", &R::State},
                          Field{"Enrolled", &R::Enrolled},
                          Field{"PlayStartDateTime", &R::PlayStartDateTime},
                          Field{"Sessions", &R::Sessions},
                          Field{"RoomName", &R::RoomName},
                          Field{"PlayerTtl", &R::PlayerTtl},
                          Field{"EmptyRoomTtl", &R::EmptyRoomTtl}};
    }
};
