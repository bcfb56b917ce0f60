/*
 * Carries the credentials and version details of a login, mapped to their JSON keys.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Field.h"

// Login by name and password, or by a session id stored at an earlier login.
struct AuthenticationRequest {
    // Name and password are optional because a login by SessionId has no need of them; the type
    // itself does not check that one of the two ways is filled.
    std::optional<std::string> UserName;
    std::optional<std::string> Password;
    std::optional<std::string> ClientVersion;
    // An unset list and an empty list are different states here.
    std::optional<std::vector<std::string>> GamesVersions;
    std::optional<std::string> ClientIp;
    std::optional<std::string> SessionId;

    static constexpr auto JsonFields() {
        using R = AuthenticationRequest;
        using engine::json::Field;
        return std::tuple{Field{"UserName", &R::UserName},           Field{"Password", &R::Password},
                          Field{"ClientVersion", &R::ClientVersion}, Field{"GamesVersions", &R::GamesVersions},
                          Field{"ClientIp", &R::ClientIp},           Field{"SessionId", &R::SessionId}};
    }
};
