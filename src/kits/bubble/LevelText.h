#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit::bubble {

// A grid read from a level text: rows top to bottom, each a list of item-kind indices (0: empty).
struct LevelMap {
    std::vector<std::vector<int>> rows;
};

struct LevelReadResult {
    bool ok = false;
    LevelMap map;
    std::string error;
};

// Reads the grid lines of a level text: one line per row, blank-separated item-kind indices, every
// line ended by "\n" (a last line without one is taken too). A row longer than `columns`, more
// rows than `maxRows`, or a token that is no item-kind index refuses the whole text, so that a
// damaged board state never half-replaces a grid. Shorter rows are padded with empty cells.
LevelReadResult ReadLevelText(std::string_view text, int columns, int maxRows);

}  // namespace kit::bubble
