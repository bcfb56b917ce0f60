#include "kits/fight/GameState.h"

#include <fmt/format.h>

#include <functional>

namespace kit::fight {

std::size_t GameState::Hash() const {
    // Equal records must hash alike, and records are equal by frame alone: a hash of the position
    // would put two equal records into different buckets.
    return std::hash<std::int64_t>{}(NetworkFrame);
}

std::string GameState::ToString() const {
    return fmt::format("[GameState | position = ({}, {}, {}) | network frame = {} | score = {}]", position.x,
                       position.y, position.z, NetworkFrame, Score);
}

}  // namespace kit::fight
