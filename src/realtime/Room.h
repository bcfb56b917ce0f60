#pragma once

#include "realtime/Protocol.h"
#include "realtime/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace realtime {

struct RoomOptions {
    std::uint8_t maxPlayers = 0;      // 0: no limit
    std::int32_t playerTtl = 0;       // ms an actor who dropped stays rejoinable; -1: for the room's life
    std::int32_t emptyRoomTtl = 0;    // ms a room without active players is kept
    bool isVisible = true;            // listed in the lobby
    bool isOpen = true;               // new players may join (rejoins always may)
    bool cleanupCacheOnLeave = true;  // a leaver's cached events go with it
};

struct Player {
    std::int32_t actorNumber = -1;
    std::string userId;
    std::string nickName;
    bool isInactive = false;
    bool isLocal = false;
    Table properties;
};

// The client's copy of the room it is in.
struct Room {
    std::string name;
    RoomOptions options;
    // The master client's actor number, as the server chose it: the first member, handed on to
    // the lowest active actor when the master leaves or drops.
    std::int32_t masterClientId = 0;
    Table properties;
    // Every member, inactive ones included, by actor number, in the order they joined.
    std::map<std::int32_t, Player> players;
    // Networked views handed to a member (view id to actor); any other view is the master's.
    std::map<std::int32_t, std::int32_t> viewOwners;

    std::uint8_t MaxPlayers() const { return options.maxPlayers; }
    const Player* GetPlayer(std::int32_t actorNumber) const;
    std::int32_t ViewOwner(std::int32_t viewId) const;
    int ActivePlayerCount() const;
};

// A room as the lobby lists it.
struct RoomInfo {
    std::string name;
    int playerCount = 0;
    std::uint8_t maxPlayers = 0;
    bool isOpen = true;
};

// Wire forms shared by client and server.
void WriteOptions(const RoomOptions& options, ByteTable& out);
RoomOptions ReadOptions(const Message& message);
Value PlayerToValue(const Player& player);
std::optional<Player> PlayerFromValue(const Value& value);
// Applies a property update: a null value removes its key.
void MergeProperties(Table& into, const Table& changes);

}  // namespace realtime
