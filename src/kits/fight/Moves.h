#pragma once

#include <cstdint>

namespace kit::fight {

enum class MoveId : std::uint8_t { None, LightPunch, HeavyPunch, LightKick, HeavyKick, Fireball };

// An attack, timed in kit frames at 60 a second: startup before it can hit, active frames in which
// it hits, recovery after. Reach is measured from the attacker's centre, in sub-pixels.
struct Move {
    MoveId id = MoveId::None;
    std::int32_t startup = 0;
    std::int32_t active = 0;
    std::int32_t recovery = 0;
    std::int32_t damage = 0;
    std::int32_t reach = 0;
    std::int32_t hitStun = 0;
    bool low = false;  // a kick also hits a crouching fighter; a punch passes over one

    std::int32_t Frames() const { return startup + active + recovery; }
};

const Move& MoveOf(MoveId id);

}  // namespace kit::fight
