#pragma once

#include <cstdint>

#include "kits/fight/Moves.h"
#include "kits/fight/Roster.h"

namespace kit::fight {

enum class FighterAction : std::uint8_t { Idle, Walk, Jump, Crouch, Block, Attack, HitStun, KnockedOut };

// One fighter of a battle. Positions and speeds in sub-pixels (1/256 px), y up from the floor.
struct Fighter {
    static constexpr std::int32_t MaxLife = 1000;

    std::int32_t number = 1;  // the player number, 1 or 2
    Character character;
    std::int32_t life = MaxLife;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    std::int32_t facing = 1;  // +1 looks to the right
    FighterAction action = FighterAction::Idle;
    MoveId move = MoveId::None;
    std::int32_t moveFrame = 0;  // frames into the current move
    bool moveHit = false;        // the current move has landed or been blocked
    std::int32_t stun = 0;       // frames left in hit stun
    bool crouching = false;
    bool blocking = false;

    bool IsDead() const { return action == FighterAction::KnockedOut; }
    bool OnFloor() const { return y == 0; }
};

}  // namespace kit::fight
