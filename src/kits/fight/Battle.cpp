/*
 * Simulates one round frame by frame in whole-number sub-pixels. Step runs a fixed order: both
 * fighters turn input into an action and a velocity, both move, overlapping bodies are pushed
 * apart, strikes are tested, projectiles fly, and last the round-end check is made. Strikes and
 * projectiles both go through Hit, which settles crouching, blocking and stun before ApplyDamage
 * takes the life off. A death inside a frame marks the fighter; the round itself closes at the end
 * of that Step, or through Finish for a kill from outside.
 */
#include "kits/fight/Battle.h"

#include <algorithm>
#include <cstdlib>

namespace kit::fight {

namespace {

// Gives -1, 0 or 1. Strike has to allow the 0 of two fighters on the same spot separately, since a
// facing is 1 or -1.
std::int32_t Sign(std::int32_t v) { return (v > 0) - (v < 0); }

// Feeds each value in as eight bytes, lowest first, by shifting, so the result does not depend on
// the machine's byte order. Each byte is mixed in before the multiplication, which makes the order
// of the values count.
struct Digester {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i));
            h *= 1099511628211ull;
        }
    }
};

}  // namespace

// The upper clamp keeps seconds times FPS within 32 bits: at most 35,791,394 seconds, which is
// 2,147,483,640 frames. Zero or negative seconds become 1, so 60 frames.
Battle::Battle(const Character& player1, const Character& player2, std::int32_t roundSeconds)
    : _framesLeft(std::clamp<std::int32_t>(roundSeconds, 1, 0x7FFFFFFF / FPS) * FPS) {
    _fighters[0].number = 1;
    _fighters[0].character = player1;
    _fighters[0].x = StartX1;
    _fighters[0].facing = 1;
    _fighters[1].number = 2;
    _fighters[1].character = player2;
    _fighters[1].x = StartX2;
    _fighters[1].facing = -1;
}

void Battle::Step(const FrameInput& input1, const FrameInput& input2) {
    if (_ended) return;
    ++_frame;
    --_framesLeft;
    Fighter& one = _fighters[0];
    Fighter& two = _fighters[1];
    Control(one, two, input1);
    Control(two, one, input2);
    Travel(one);
    Travel(two);
    // Bodies do not pass through each other on the floor.
    const std::int32_t gap = two.x - one.x;
    if (std::abs(gap) < BodyWidth && one.OnFloor() && two.OnFloor()) {
        // Each fighter takes half of the overlap, and the + 1 makes up for the rounded division. A
        // gap of 7,680 against a width of 10,240 gives a push of 1,281 each and a new gap of
        // 10,242. Beside a wall the clamp can swallow one fighter's half.
        const std::int32_t push = (BodyWidth - std::abs(gap)) / 2 + 1;
        const std::int32_t dir = gap >= 0 ? 1 : -1;
        one.x = std::clamp(one.x - dir * push, BodyWidth / 2, StageWidth - BodyWidth / 2);
        two.x = std::clamp(two.x + dir * push, BodyWidth / 2, StageWidth - BodyWidth / 2);
    }
    // Both strikes are judged before either lands, so a trade hits both fighters whatever the
    // player order.
    Strike(one, two);
    Strike(two, one);
    for (Projectile& p : _projectiles) Fly(p);
    // Two fireballs flying at each other close by 2 * FireballSpeed a frame, so a test at that
    // distance catches them before they can pass through one another.
    if (_projectiles[0].alive && _projectiles[1].alive &&
        std::abs(_projectiles[0].x - _projectiles[1].x) <= 2 * FireballSpeed) {
        _projectiles[0].alive = _projectiles[1].alive = false;
    }
    // Checked after all blows and projectiles of the frame, so two fighters who both fall in it
    // end level at life 0: a draw.
    if (one.IsDead() || two.IsDead() || _framesLeft <= 0) EndRound();
}

void Battle::Control(Fighter& self, const Fighter& other, const FrameInput& input) {
    if (self.IsDead()) return;
    if (self.OnFloor()) self.facing = other.x >= self.x ? 1 : -1;
    if (self.action == FighterAction::HitStun) {
        // A stun of n uses up n calls without reading input; the fighter acts again on the call
        // after it turns Idle.
        if (--self.stun <= 0) {
            self.stun = 0;
            self.action = FighterAction::Idle;
        }
        return;
    }
    if (self.action == FighterAction::Attack) {
        const Move& move = MoveOf(self.move);
        ++self.moveFrame;
        // The equality makes the fireball leave once per move, on the startup frame. Each fighter
        // owns the slot number - 1, which the button check below requires to be free before the
        // move can begin.
        if (self.move == MoveId::Fireball && self.moveFrame == move.startup) {
            Projectile& p = _projectiles[self.number - 1];
            p = Projectile{self.number,
                           self.x + self.facing * 30 * Px,
                           FireballHeight,
                           self.facing * FireballSpeed,
                           move.damage * self.character.power / 100,
                           true};
        }
        if (self.moveFrame >= move.Frames()) {
            self.action = self.OnFloor() ? FighterAction::Idle : FighterAction::Jump;
            self.move = MoveId::None;
            self.moveFrame = 0;
        }
        if (self.OnFloor()) self.vx = 0;
        return;
    }
    self.blocking = false;
    self.crouching = false;
    MoveId attack = MoveId::None;
    // With several buttons down, the first match in this order wins: kicks before punches, heavy
    // before light, the fireball last.
    if (input.Has(HeavyKick))
        attack = MoveId::HeavyKick;
    else if (input.Has(LightKick))
        attack = MoveId::LightKick;
    else if (input.Has(HeavyPunch))
        attack = MoveId::HeavyPunch;
    else if (input.Has(LightPunch))
        attack = MoveId::LightPunch;
    else if (input.Has(Fireball) && self.OnFloor() && !_projectiles[self.number - 1].alive)
        attack = MoveId::Fireball;
    if (attack != MoveId::None) {
        self.action = FighterAction::Attack;
        self.move = attack;
        self.moveFrame = 0;
        self.moveHit = false;
        if (self.OnFloor()) self.vx = 0;
        return;
    }
    if (!self.OnFloor()) return;  // no steering in the air
    const bool back = input.horizontal != 0 && input.horizontal == -self.facing;
    if (input.vertical > 0) {
        self.action = FighterAction::Jump;
        self.vy = self.character.jumpSpeed;
        // The horizontal speed chosen at take-off lasts for the jump, because input in the air can
        // start an attack but not change vx.
        self.vx = input.horizontal * self.character.walkSpeed;
    } else if (input.vertical < 0) {
        self.action = FighterAction::Crouch;
        self.crouching = true;
        self.blocking = back;
        self.vx = 0;
    } else if (back) {
        self.action = FighterAction::Block;
        self.blocking = true;
        self.vx = input.horizontal * self.character.walkSpeed / 2;
    } else if (input.horizontal != 0) {
        self.action = FighterAction::Walk;
        self.vx = input.horizontal * self.character.walkSpeed;
    } else {
        self.action = FighterAction::Idle;
        self.vx = 0;
    }
}

void Battle::Travel(Fighter& self) {
    if (self.IsDead()) self.vx = 0;
    self.x = std::clamp(self.x + self.vx, BodyWidth / 2, StageWidth - BodyWidth / 2);
    // The vy test is needed for take-off, when y is still 0. Gravity comes off before the first
    // rise, so that frame lifts the fighter by jumpSpeed - Gravity.
    if (self.y > 0 || self.vy != 0) {
        self.vy -= Gravity;
        self.y += self.vy;
        if (self.y <= 0) {
            self.y = 0;
            self.vy = 0;
            self.vx = 0;
            // An attack or a hit stun that lands is left to run out in Control.
            if (self.action == FighterAction::Jump) self.action = FighterAction::Idle;
        }
    }
}

void Battle::Strike(Fighter& attacker, Fighter& defender) {
    if (attacker.action != FighterAction::Attack || attacker.moveHit || attacker.move == MoveId::Fireball) return;
    const Move& move = MoveOf(attacker.move);
    // With a startup of 5 and 3 active frames, the blow can land on move frames 5, 6 and 7.
    if (attacker.moveFrame < move.startup || attacker.moveFrame >= move.startup + move.active) return;
    const std::int32_t dx = defender.x - attacker.x;
    if (Sign(dx) != attacker.facing && dx != 0) return;
    if (std::abs(dx) > move.reach || std::abs(defender.y - attacker.y) > StandHeight) return;
    // Set before Hit decides the outcome, so a blow that passes over a crouching fighter is spent
    // too and cannot connect on a later active frame.
    attacker.moveHit = true;
    Hit(defender, attacker, move.damage * attacker.character.power / 100, move.hitStun, move.low);
}

void Battle::Fly(Projectile& p) {
    if (!p.alive) return;
    p.x += p.vx;
    if (p.x < 0 || p.x > StageWidth) {
        p.alive = false;
        return;
    }
    Fighter& target = Player(p.owner == 1 ? 2 : 1);
    if (target.IsDead() || std::abs(target.x - p.x) > BodyWidth / 2) return;
    // At a height of 60 px a fireball meets a standing fighter (110 px tall) and clears a
    // crouching one (50 px).
    const std::int32_t top = target.y + (target.crouching ? CrouchHeight : StandHeight);
    if (target.y > p.y || top < p.y) return;  // jumped over, or ducked under
    p.alive = false;
    Hit(target, Player(p.owner), p.damage, MoveOf(MoveId::Fireball).hitStun, true);
}

void Battle::Hit(Fighter& defender, const Fighter& attacker, std::int32_t damage, std::int32_t stun, bool low) {
    if (defender.IsDead()) return;
    if (defender.crouching && !low) return;  // a punch passes over a crouching fighter
    const std::int32_t push = attacker.facing * 8 * Px;
    defender.x = std::clamp(defender.x + push, BodyWidth / 2, StageWidth - BodyWidth / 2);
    if (defender.blocking && defender.OnFloor()) {
        // A blocked blow still pushes back and costs an eighth, rounded down: 20 becomes 2, 7
        // becomes 0. It causes no stun.
        ApplyDamage(defender.number, damage / 8);
        return;
    }
    defender.action = FighterAction::HitStun;
    defender.move = MoveId::None;
    defender.moveFrame = 0;
    defender.stun = stun;
    defender.crouching = false;
    // Has to come after the HitStun fields are set: a fatal blow calls Kill, whose KnockedOut
    // state would otherwise be overwritten.
    ApplyDamage(defender.number, damage);
}

void Battle::ApplyDamage(std::int32_t number, std::int32_t damage) {
    Fighter& f = Player(number);
    if (f.IsDead() || damage <= 0) return;
    f.life -= damage;
    if (f.life <= 0) {
        f.life = 0;
        // Life is already 0 here, so a state that the hook builds reports the fallen fighter's
        // life as 0.
        if (OnKnockOut) OnKnockOut(number);
        Kill(number);
    }
}

void Battle::LowerLife(std::int32_t number, std::int32_t life) {
    Fighter& f = Player(number);
    // A higher value leaves life as it is and a negative one gives 0. Neither OnKnockOut nor Kill
    // runs from here.
    f.life = std::clamp(life, 0, f.life);
}

// Runs no hook and does not close the round; outside Step the caller follows it with Finish.
// Height and vy are left alone.
void Battle::Kill(std::int32_t number) {
    Fighter& f = Player(number);
    f.life = 0;
    f.action = FighterAction::KnockedOut;
    f.move = MoveId::None;
    f.moveFrame = 0;
    f.stun = 0;
    f.vx = 0;
}

void Battle::EndRound() {
    if (_ended) return;
    // The flag and the winner are set before the hook runs, so the hook can read both, and a
    // second call does nothing.
    _ended = true;
    const std::int32_t l1 = _fighters[0].life;
    const std::int32_t l2 = _fighters[1].life;
    _winner = l1 > l2 ? 1 : (l2 > l1 ? 2 : 0);
    if (OnRoundEnd) {
        if (_winner == 0)
            OnRoundEnd(0, 0);
        else
            OnRoundEnd(_winner, _winner == 1 ? 2 : 1);
    }
}

// Covers what changes during play, but not the characters, the winner or a projectile's damage. A
// new Fighter field that affects play belongs in this list, or two battles could differ in it
// unnoticed until it shows elsewhere.
std::uint64_t Battle::Digest() const {
    Digester d;
    d.Add(_frame);
    d.Add(_framesLeft);
    d.Add(_ended);
    for (const Fighter& f : _fighters) {
        for (std::int64_t v :
             {std::int64_t{f.life}, std::int64_t{f.x}, std::int64_t{f.y}, std::int64_t{f.vx}, std::int64_t{f.vy},
              std::int64_t{f.facing}, std::int64_t(f.action), std::int64_t(f.move), std::int64_t{f.moveFrame},
              std::int64_t{f.moveHit}, std::int64_t{f.stun}, std::int64_t{f.crouching}, std::int64_t{f.blocking}}) {
            d.Add(v);
        }
    }
    for (const Projectile& p : _projectiles) {
        for (std::int64_t v : {std::int64_t{p.alive}, std::int64_t{p.x}, std::int64_t{p.y}, std::int64_t{p.vx}}) {
            d.Add(v);
        }
    }
    return d.h;
}

}  // namespace kit::fight
