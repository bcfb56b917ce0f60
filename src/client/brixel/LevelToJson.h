#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class GameBoard;

// The board text: a board's position written as its level record, the form the level files use,
// so that devices can compare and repair boards. Every device writes byte-identical text for
// identical boards.
class LevelToJson {
public:
    // Empty when two live tiles of the board claim one cell. Rewrites the board's level record
    // tiles from the live tiles and layers first.
    static std::string GetJson(GameBoard& board);
    static std::int32_t GetHash(GameBoard& board);
    // Over the text's UTF-16 code units in two interleaved lanes; "" gives 371857150.
    static std::int32_t BoardTextHash(std::string_view text);
};
