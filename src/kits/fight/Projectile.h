#pragma once

#include <cstdint>

namespace kit::fight {

// A fireball in flight: it hits the first opponent it reaches or leaves the stage.
struct Projectile {
    std::int32_t owner = 1;  // player number
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t damage = 0;
    bool alive = false;
};

}  // namespace kit::fight
