#include "kits/fight/Moves.h"

#include <array>

namespace kit::fight {

namespace {
constexpr std::int32_t Px = 256;
// id, startup, active, recovery, damage, reach, hit stun, low
constexpr std::array<Move, 6> kMoves{{
    {MoveId::None, 0, 0, 0, 0, 0, 0, false},
    {MoveId::LightPunch, 4, 3, 8, 40, 70 * Px, 12, false},
    {MoveId::HeavyPunch, 8, 4, 16, 80, 80 * Px, 18, false},
    {MoveId::LightKick, 5, 3, 10, 50, 90 * Px, 14, true},
    {MoveId::HeavyKick, 10, 4, 20, 100, 100 * Px, 22, true},
    // The projectile leaves at the end of the startup; its damage is the projectile's.
    {MoveId::Fireball, 12, 1, 24, 60, 0, 16, false},
}};
}  // namespace

const Move& MoveOf(MoveId id) { return kMoves[static_cast<std::size_t>(id)]; }

}  // namespace kit::fight
