#pragma once

#include <memory>

#include "engine/Vec2.h"

namespace kit::bubble {

class Ball;

// One cell of a board: a grid cell (row, col from 0), or one of the launcher's two slots (row and
// col -1). Positions are board-relative.
struct Square {
    int row = -1;
    int col = -1;
    engine::Vec2 position;
    std::shared_ptr<Ball> ball;

    bool IsGridCell() const { return row >= 0; }
    bool Occupied() const;
};

}  // namespace kit::bubble
