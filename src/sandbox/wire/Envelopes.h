#pragma once

#include <optional>
#include <tuple>

#include "engine/json/Field.h"

// The records as this peer reads and writes them on the wire. Member names are the wire names;
// the writer orders them. Requests carry only the members the peer reads (others are skipped).
namespace sandbox::wire {

using engine::json::Field;
using engine::json::Presence;

// The four platform flags that open every enveloped request.
struct PlatformFlags {
    bool IsIPhone = false;
    bool IsNativeMobile = false;
    bool IsWeb = false;
    bool IsWebMobile = false;
    static constexpr auto JsonFields() {
        using R = PlatformFlags;
        return std::tuple{Field{"IsIPhone", &R::IsIPhone}, Field{"IsNativeMobile", &R::IsNativeMobile},
                          Field{"IsWeb", &R::IsWeb}, Field{"IsWebMobile", &R::IsWebMobile}};
    }
};

template <class T>
struct RequestEnvelope : PlatformFlags {
    using JsonBase = PlatformFlags;
    std::optional<T> Data;
    static constexpr auto JsonFields() { return std::tuple{Field{"Data", &RequestEnvelope::Data}}; }
};

}  // namespace sandbox::wire
