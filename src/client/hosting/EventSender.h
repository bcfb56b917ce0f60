#pragma once

#include <cstdint>
#include <string>

#include "client/hosting/UserSession.h"

// Who raised a room event, as the room server stamped it: an event's content may claim to come
// from any player, the sender cannot be forged by another client.
struct EventSender {
    // For the join and leave events: the player concerned.
    std::int32_t actorNumber = 0;
    // The room user id of that actor; empty when the room never listed it.
    std::string userId;

    // True when the event came from that player of the game-start record.
    bool Is(const UserSession& player) const { return !userId.empty() && userId == player.UserId; }
};
