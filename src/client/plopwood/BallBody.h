#pragma once

#include "engine/Component.h"

// The physics body of one grid ball of a board: tells an aim ray which cell it hit.
class BallBody : public engine::Component {
public:
    int row = -1;
    int col = -1;
};
