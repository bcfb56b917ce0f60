#pragma once

#include "realtime/Protocol.h"
#include "realtime/Value.h"

#include <cstdint>

namespace realtime {

enum class Receivers : std::uint8_t { Others = 0, All = 1, MasterClient = 2 };

struct RaiseOptions {
    Receivers receivers = Receivers::Others;
    // Over TCP both kinds arrive; the server may drop unreliable ones for a receiver that lags.
    bool reliable = true;
    // Kept by the room and delivered to players who join later.
    bool cache = false;
};

// One event as the room delivered it.
struct EventData {
    std::uint8_t code = 0;
    // Actor number of the sender; for join and leave, of the player concerned.
    std::int32_t sender = 0;
    ByteTable parameters;

    const Value* Parameter(std::uint8_t key) const {
        auto it = parameters.find(key);
        return it == parameters.end() ? nullptr : &it->second;
    }
    // The raised content (parameter 245); null when absent.
    const Value* Content() const { return Parameter(EventParam::Content); }
};

}  // namespace realtime
