#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "kits/fight/FrameInput.h"
#include "kits/fight/Fighter.h"
#include "kits/fight/Projectile.h"
#include "kits/fight/Roster.h"

namespace kit::fight {

// One round between two fighters, advanced one kit frame at a time with both fighters' inputs.
// Integer arithmetic only: the same characters and inputs give the same battle on every machine.
class Battle {
public:
    static constexpr std::int32_t FPS = 60;
    static constexpr std::int32_t Px = 256;
    static constexpr std::int32_t StageWidth = 800 * Px;
    static constexpr std::int32_t StartX1 = 250 * Px;
    static constexpr std::int32_t StartX2 = 550 * Px;
    static constexpr std::int32_t Gravity = 205;
    static constexpr std::int32_t BodyWidth = 40 * Px;  // fighters cannot overlap closer than this
    static constexpr std::int32_t FireballSpeed = 6 * Px;
    static constexpr std::int32_t FireballHeight = 60 * Px;
    static constexpr std::int32_t CrouchHeight = 50 * Px;
    static constexpr std::int32_t StandHeight = 110 * Px;

    // A round that lasts roundSeconds (at least one frame).
    Battle(const Character& player1, const Character& player2, std::int32_t roundSeconds);

    // One frame. Nothing once the round has ended.
    void Step(const FrameInput& input1, const FrameInput& input2);

    // Takes damage off a fighter; at 0 or below the life is 0 and the fighter is knocked out,
    // which ends the round. Knock-out hooks run before the fighter falls.
    void ApplyDamage(std::int32_t number, std::int32_t damage);
    // A fighter's life set from outside (a received state): it only ever falls.
    void LowerLife(std::int32_t number, std::int32_t life);
    // Kills a fighter at once: life 0, its move cancelled; the round ends with the frame.
    void Kill(std::int32_t number);
    // Ends the round now when a fighter is down (a kill outside a frame).
    void Finish() {
        if (_fighters[0].IsDead() || _fighters[1].IsDead()) EndRound();
    }

    Fighter& Player(std::int32_t number) { return _fighters[number == 2 ? 1 : 0]; }
    const Fighter& Player(std::int32_t number) const { return _fighters[number == 2 ? 1 : 0]; }
    const std::array<Projectile, 2>& Projectiles() const { return _projectiles; }
    std::int64_t Frame() const { return _frame; }
    std::int32_t FramesLeft() const { return _framesLeft; }
    std::int32_t SecondsLeft() const { return (_framesLeft + FPS - 1) / FPS; }
    bool Ended() const { return _ended; }
    // 1 or 2; 0 for a draw or while the round runs.
    std::int32_t Winner() const { return _winner; }

    // A digest of the whole battle, to compare two battles frame by frame.
    std::uint64_t Digest() const;

    // Before a fighter falls to a knock-out: its number.
    std::function<void(std::int32_t)> OnKnockOut;
    // Once, when the round ends: winner and loser numbers, both 0 for a draw.
    std::function<void(std::int32_t, std::int32_t)> OnRoundEnd;

private:
    void Control(Fighter& self, const Fighter& other, const FrameInput& input);
    void Travel(Fighter& self);
    void Strike(Fighter& attacker, Fighter& defender);
    void Fly(Projectile& projectile);
    // low: the blow also reaches a crouching fighter.
    void Hit(Fighter& defender, const Fighter& attacker, std::int32_t damage, std::int32_t stun, bool low);
    void EndRound();

    std::array<Fighter, 2> _fighters;
    std::array<Projectile, 2> _projectiles{};
    std::int64_t _frame = 0;
    std::int32_t _framesLeft = 0;
    bool _ended = false;
    std::int32_t _winner = 0;
};

}  // namespace kit::fight
