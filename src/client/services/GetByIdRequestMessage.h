#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Field.h"

// Names one object by id: a user or a game session, per operation.
struct GetByIdRequestMessage {
    std::optional<std::string> Id;
    std::optional<std::string> ClientIp;

    static constexpr auto JsonFields() {
        using R = GetByIdRequestMessage;
        using engine::json::Field;
        return std::tuple{Field{"Id", &R::Id}, Field{"ClientIp", &R::ClientIp}};
    }
};
