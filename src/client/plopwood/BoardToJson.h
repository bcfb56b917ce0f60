#pragma once

#include <string>
#include <vector>

#include "kits/bubble/Square.h"

// The board text and the board sum of a board's grid cells (row after row, `columns` to a row):
// one line per row of blank-separated item-kind indices, 0 for an empty cell, every line ended by
// "\n"; the sum adds the indices of the cells that hold a ball.
class BoardToJson {
public:
    static std::string GetJson(const std::vector<kit::bubble::Square>& cells, int columns);
    static int GetHash(const std::vector<kit::bubble::Square>& cells, int columns);
};
