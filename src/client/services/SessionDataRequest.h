/*
 * Carries the ids, the kind of money and the development flag of a session poll, bound to their
 * JSON keys by JsonFields.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "client/services/MoneyStatus.h"
#include "engine/json/Field.h"

// The session poll's request; one instance per login, refilled before every poll.
struct SessionDataRequest {
    ::MoneyStatus MoneyStatus{};
    // Because the instance is reused, an optional that is not assigned or reset keeps the value of
    // the poll before.
    std::optional<std::string> SuggestionGamesId;
    std::optional<std::string> ClientIp;
    std::optional<std::string> UserId;
    bool IsDev = false;
    std::optional<std::string> SessionId;

    static constexpr auto JsonFields() {
        using R = SessionDataRequest;
        using engine::json::Field;
        return std::tuple{Field{"MoneyStatus", &R::MoneyStatus},
                          Field{"SuggestionGamesId", &R::SuggestionGamesId},
                          Field{"ClientIp", &R::ClientIp},
                          Field{"UserId", &R::UserId},
                          Field{"IsDev", &R::IsDev},
                          Field{"SessionId", &R::SessionId}};
    }
};
