#pragma once

#include <cstddef>
#include <vector>

#include "engine/Vec2.h"
#include "kits/bubble/ItemColor.h"

namespace kit::bubble {

struct Square;

enum class BallState {
    New,        // in the launcher or waiting as the next ball
    Flying,     // following its path
    Searching,  // at the end of its path, looking for the cell to attach to
    InGrid,
    Destroyed,
};

// A ball of a board, shared between the board's ball container and whoever holds it (the
// launcher's two places); a destroyed ball counts as absent everywhere.
class Ball {
public:
    ItemColor color = ItemColor::None;
    engine::Vec2 position;
    BallState state = BallState::New;
    // A launcher ball: a cell that takes it does not set it up as a grid ball.
    bool newBall = true;
    std::vector<engine::Vec2> path;
    std::size_t pathIndex = 0;
    Square* target = nullptr;
    float searchRadius = 0.0f;

    bool Exists() const { return state != BallState::Destroyed; }
    bool InFlight() const { return state == BallState::Flying || state == BallState::Searching; }
};

inline bool Exists(const Ball* ball) { return ball && ball->Exists(); }

}  // namespace kit::bubble
