#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "client/services/ErrorCodes.h"
#include "engine/json/Field.h"

// The reply envelope. Every member is optional on the wire: a reply without `ServerCode` reads
// as code 0, which no caller takes for success. A member sent as null reads as absent, so that a
// refusal's "Data":null reaches its callback with the code also where the data is a bool.
template <class T>
struct ResponseData {
    static constexpr bool JsonNullIsAbsent = true;

    engine::json::NullableOf<T> Data{};
    ErrorCodes ServerCode{};
    std::optional<std::string> Message;

    static constexpr auto JsonFields() {
        using R = ResponseData;
        using engine::json::Field;
        return std::tuple{Field{"Data", &R::Data}, Field{"ServerCode", &R::ServerCode}, Field{"Message", &R::Message}};
    }
};
