/*
 * Holds the ids and client kind of an abandon message, with the table that ties each JSON key to
 * its member.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// A hosted game gives up a group game; sent without envelope, every member required.
struct AbandonGameRequestMessage {
    // Both ids start empty and nothing here fills them, so the sender has to set them.
    std::optional<std::string> UserId;
    std::optional<std::string> GroupGameId;
    bool IsWebMobile = false;
    bool IsWeb = false;
    // The one flag that starts true: an untouched message describes a native mobile client, and a
    // sender of another kind must clear this as well as set its own flag.
    bool IsNativeMobile = true;
    bool IsIPhone = false;

    static constexpr auto JsonFields() {
        using R = AbandonGameRequestMessage;
        using engine::json::Field;
        using enum engine::json::Presence;
        return std::tuple{Field{"UserId", &R::UserId, Required},
                          Field{"GroupGameId", &R::GroupGameId, Required},
                          Field{"IsWebMobile", &R::IsWebMobile, Required},
                          Field{"IsWeb", &R::IsWeb, Required},
                          Field{"IsNativeMobile", &R::IsNativeMobile, Required},
                          Field{"IsIPhone", &R::IsIPhone, Required}};
    }
};
