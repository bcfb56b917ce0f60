/*
 * Defines two question and answer pairs: whether a user's session is valid, and whether a user may
 * enter a room. The ids in both requests are marked Required, since no answer can be given without
 * them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "sandbox/wire/Envelopes.h"

// What the room server asks the peer on its plain-HTTP port, and the answers. No envelope.
namespace sandbox::wire {

struct RoomAuthenticateRequest {
    std::string SessionId;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = RoomAuthenticateRequest;
        using enum Presence;
        return std::tuple{Field{"SessionId", &R::SessionId, Required}, Field{"UserId", &R::UserId, Required}};
    }
};

// The positive answer. Valid is already true, but the lifetime starts at 0 and has to be set, as
// in {"ExpiresInSeconds": 3600, "Valid": true}.
struct RoomSessionValid {
    std::int32_t ExpiresInSeconds = 0;
    bool Valid = true;
    static constexpr auto JsonFields() {
        using R = RoomSessionValid;
        return std::tuple{Field{"ExpiresInSeconds", &R::ExpiresInSeconds}, Field{"Valid", &R::Valid}};
    }
};

// A type of its own so that a refusal is just {"Valid": false} and carries no lifetime.
struct RoomSessionInvalid {
    bool Valid = false;
    static constexpr auto JsonFields() { return std::tuple{Field{"Valid", &RoomSessionInvalid::Valid}}; }
};

struct RoomAdmitRequest {
    std::string RoomName;
    std::string UserId;
    static constexpr auto JsonFields() {
        using R = RoomAdmitRequest;
        using enum Presence;
        return std::tuple{Field{"RoomName", &R::RoomName, Required}, Field{"UserId", &R::UserId, Required}};
    }
};

// Both flags start false, so a reply nobody filled in refuses entry.
struct RoomAdmitReply {
    bool Admit = false;
    bool PlatformRoom = false;
    static constexpr auto JsonFields() {
        using R = RoomAdmitReply;
        return std::tuple{Field{"Admit", &R::Admit}, Field{"PlatformRoom", &R::PlatformRoom}};
    }
};

}  // namespace sandbox::wire
