#pragma once

#include <tuple>
#include <utility>

#include "engine/json/Field.h"

template <class T = void>
struct RequestData;

// The request envelope: the platform flags that every enveloped request carries.
// `RequestData<>` is the envelope alone; `RequestData<T>` adds the operation's record as `Data`.
template <>
struct RequestData<void> {
    bool IsWebMobile = false;
    bool IsWeb = false;
    bool IsNativeMobile = true;
    // This client runs as the Android player.
    bool IsIPhone = false;

    static constexpr auto JsonFields() {
        using R = RequestData<void>;
        using engine::json::Field;
        return std::tuple{Field{"IsWebMobile", &R::IsWebMobile}, Field{"IsWeb", &R::IsWeb},
                          Field{"IsNativeMobile", &R::IsNativeMobile}, Field{"IsIPhone", &R::IsIPhone}};
    }
};

template <class T>
struct RequestData : RequestData<void> {
    using JsonBase = RequestData<void>;

    RequestData() = default;
    explicit RequestData(T data) : Data(std::move(data)) {}

    engine::json::NullableOf<T> Data{};

    static constexpr auto JsonFields() { return std::tuple{engine::json::Field{"Data", &RequestData::Data}}; }
};
