#pragma once

#include <cstdint>

#include "kits/fight/FrameInput.h"

// Inputs that play a fighter without anybody at the keys, by kit frame, the same at any frame
// rate: the demo's and the tests' players.
enum class FightScript { Idle, Attacker, Defender };

kit::fight::FrameInput ScriptedInput(FightScript script, std::int32_t player, std::int64_t frame);
