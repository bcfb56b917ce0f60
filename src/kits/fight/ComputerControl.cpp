/*
 * Picks an input from the distance, the opponent's action and its projectile, using chances set by
 * the level. Decide is meant to be called once per battle frame, since its countdown is measured
 * in calls. Between two looks it returns the last choice without its buttons.
 */
#include "kits/fight/ComputerControl.h"

#include <array>
#include <cstdlib>

namespace kit::fight {

namespace {

struct LevelTuning {
    std::int32_t reaction;  // frames between two looks at the battle
    std::int32_t attack;    // percent: attack when in reach
    std::int32_t block;     // percent: block an attack it sees coming
};

// Indexed by the AILevel value, so the rows must stay in the order of that enum.
constexpr std::array<LevelTuning, 6> kTuning{{
    {30, 25, 5},
    {20, 40, 15},
    {12, 55, 35},
    {8, 70, 55},
    {5, 80, 70},
    {2, 90, 90},
}};

}  // namespace

FrameInput ComputerControl::Decide(const Battle& battle, std::int32_t self, engine::Random& random) {
    // With a reaction of 12, one look is followed by 11 held calls and the twelfth looks again.
    // The counter starts at 0, so the first call decides at once.
    if (--_wait > 0) {
        // Buttons are pressed for one frame only; the stick stays where it was.
        FrameInput held = _held;
        held.buttons = None;
        return held;
    }
    const LevelTuning& tune = kTuning[static_cast<std::size_t>(_level)];
    _wait = tune.reaction;
    const Fighter& me = battle.Player(self);
    const Fighter& them = battle.Player(self == 1 ? 2 : 1);
    const std::int32_t dx = them.x - me.x;
    const std::int8_t toward = dx >= 0 ? 1 : -1;
    const std::int32_t distance = std::abs(dx);
    FrameInput input;
    const bool threatened = them.action == FighterAction::Attack && distance <= 110 * Battle::Px;
    const auto& incoming = battle.Projectiles()[them.number - 1];
    // The block chance is drawn just when there is a threat. If the draw fails, the choice goes on
    // by distance as if there were none.
    if ((threatened || (incoming.alive && std::abs(incoming.x - me.x) < 200 * Battle::Px)) &&
        random.Range(0, 100) < tune.block) {
        // Holding away from the opponent is what Battle reads as blocking; adding down makes it a
        // crouching block.
        input.horizontal = static_cast<std::int8_t>(-toward);
        if (random.Range(0, 2) == 0) input.vertical = -1;
    } else if (distance <= 95 * Battle::Px) {
        if (random.Range(0, 100) < tune.attack) {
            static constexpr std::array<std::uint32_t, 4> kAttacks{LightPunch, HeavyPunch, LightKick, HeavyKick};
            input.buttons = kAttacks[static_cast<std::size_t>(random.Range(0, 4))];
        } else if (random.Range(0, 3) == 0) {
            input.horizontal = static_cast<std::int8_t>(-toward);
        }
    } else {
        const int choice = random.Range(0, 10);
        if (choice == 0)
            input.buttons = Fireball;
        else if (choice == 1) {
            input.vertical = 1;
            input.horizontal = toward;
        } else
            input.horizontal = toward;
    }
    _held = input;
    return input;
}

}  // namespace kit::fight
