#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// A hosted game's score report, sent without envelope. Every member but the two platform flags
// that its sender sets is required on the wire.
struct UpdateGroupGameSessionRequestMessage {
    std::optional<std::string> GroupGameId;
    std::optional<std::string> UserId;
    double UserScore = 0;
    double ComputerScore = 0;
    bool UserSessionEnded = false;
    bool IsWebMobile = false;
    bool IsWeb = false;
    bool IsNativeMobile = false;
    bool IsIPhone = false;

    static constexpr auto JsonFields() {
        using R = UpdateGroupGameSessionRequestMessage;
        using engine::json::Field;
        using enum engine::json::Presence;
        return std::tuple{Field{"GroupGameId", &R::GroupGameId, Required},
                          Field{"UserId", &R::UserId, Required},
                          Field{"UserScore", &R::UserScore, Required},
                          Field{"ComputerScore", &R::ComputerScore, Required},
                          Field{"UserSessionEnded", &R::UserSessionEnded, Required},
                          Field{"IsWebMobile", &R::IsWebMobile, Required},
                          Field{"IsWeb", &R::IsWeb, Required},
                          Field{"IsNativeMobile", &R::IsNativeMobile},
                          Field{"IsIPhone", &R::IsIPhone}};
    }
};
