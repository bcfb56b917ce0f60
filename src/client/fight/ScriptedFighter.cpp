/*
 * Computes each input from the script, the player and the frame number alone, with no stored
 * state.
 */
#include "client/fight/ScriptedFighter.h"

kit::fight::FrameInput ScriptedInput(FightScript script, std::int32_t player, std::int64_t frame) {
    kit::fight::FrameInput in;
    // Toward the opponent: fighter 1 starts on the left.
    const std::int8_t forward = player == 1 ? 1 : -1;
    switch (script) {
        case FightScript::Idle:
            break;
        case FightScript::Attacker:
            // Frames 0 and 90 kick, 30 and 60 punch, and the frames between walk forward.
            if (frame % 30 == 0)
                in.buttons = frame % 90 == 0 ? kit::fight::HeavyKick : kit::fight::LightPunch;
            else
                in.horizontal = forward;
            break;
        case FightScript::Defender:
            // Backs away during frames 0 to 19 of every 120.
            if (frame % 120 < 20) in.horizontal = static_cast<std::int8_t>(-forward);
            if (frame % 200 == 0) in.buttons = kit::fight::LightKick;
            break;
    }
    return in;
}
