#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit::fight {

struct Vector3f {
    float x = 0;
    float y = 0;
    float z = 0;
};

// A fighter state carried on the input messages: the sender's own fighter's position, the life of
// the receiver's fighter as the sender sees it, and the kit frame at which it was made. Records are
// told apart by their frame alone.
struct GameState {
    Vector3f position;
    float Score = 0;
    std::int64_t NetworkFrame = 0;

    bool operator==(const GameState& other) const { return NetworkFrame == other.NetworkFrame; }
    std::size_t Hash() const;
    std::string ToString() const;
};

struct GameStateHash {
    std::size_t operator()(const GameState& state) const { return state.Hash(); }
};

}  // namespace kit::fight
