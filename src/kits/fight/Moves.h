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

// Frames a move lasts at a speed: its animation length (ms) x 60 / speed (percent of normal),
// rounded down, so a speed never depends on the device's frame rate.
constexpr std::int32_t MoveFrames(std::int32_t animationMs, std::int32_t speedPercent) {
    if (speedPercent <= 0) return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(animationMs) * 60 * 100 /
                                     (static_cast<std::int64_t>(1000) * speedPercent));
}

const Move& MoveOf(MoveId id);

}  // namespace kit::fight
