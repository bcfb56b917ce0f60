#pragma once

#include <tuple>

#include "client/services/ErrorCodes.h"
#include "engine/json/Field.h"

// The platform's reply to an abandon, without envelope: both members required.
struct AbandonGameResponseMessage {
    bool Done = false;
    ::ErrorCodes ServerCode{};

    static constexpr auto JsonFields() {
        using R = AbandonGameResponseMessage;
        using engine::json::Field;
        using enum engine::json::Presence;
        return std::tuple{Field{"Done", &R::Done, Required}, Field{"ServerCode", &R::ServerCode, Required}};
    }
};
