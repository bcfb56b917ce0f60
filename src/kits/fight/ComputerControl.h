#pragma once

#include <cstdint>

#include "engine/random/Random.h"
#include "kits/fight/Battle.h"
#include "kits/fight/FrameInput.h"

namespace kit::fight {

enum class AILevel : std::int32_t { VeryEasy = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4, Impossible = 5 };

// The rule-based computer opponent: every few frames (fewer at a higher level) it looks at the
// battle and picks an input, which it then holds. It draws only from the generator it is given,
// so the same seed and battle give the same choices.
class ComputerControl {
public:
    explicit ComputerControl(AILevel level = AILevel::Normal) : _level(level) {}

    AILevel Level() const { return _level; }
    void SetLevel(AILevel level) { _level = level; }

    FrameInput Decide(const Battle& battle, std::int32_t self, engine::Random& random);

private:
    AILevel _level;
    FrameInput _held;
    std::int32_t _wait = 0;
};

}  // namespace kit::fight
