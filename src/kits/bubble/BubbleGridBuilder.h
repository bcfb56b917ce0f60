#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.h"
#include "kits/bubble/Ball.h"
#include "kits/bubble/ItemColor.h"
#include "kits/bubble/LevelText.h"
#include "kits/bubble/Square.h"

namespace engine {
class Random;
}

namespace kit::bubble {

class BoardHooks;

// The grid of one board and its balls. Geometry, board-relative, y up: balls are one unit wide,
// row 0 at the top, rows kRowHeight apart, odd rows offset by half a cell to the right; the side
// walls stand at x = 0 and x = kWidth.
class BubbleGridBuilder {
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 100;
    static constexpr float kRowHeight = 0.8660254f;
    static constexpr float kWidth = kColumns + 0.5f;
    static constexpr float kBallRadius = 0.5f;

    BubbleGridBuilder(BoardHooks& hooks, engine::Random& random);
    BubbleGridBuilder(const BubbleGridBuilder&) = delete;
    BubbleGridBuilder& operator=(const BubbleGridBuilder&) = delete;

    static engine::Vec2 CellPosition(int row, int col);

    // The board's grid set-up: the local board reads `level` through its hooks; any other board
    // gets an empty grid. With fromText the grid stays empty: its balls come from a board text.
    // False (error set) when the local level text cannot be read; the grid is then empty.
    bool LoadLevel(int level, bool fromText, std::string* error = nullptr);
    // Rebuilds the grid from a board text, every time one comes, so a repair always converges. A
    // text that does not read leaves the grid as it was and answers false (error set).
    bool ResetLevelFromJson(std::string_view text, std::string* error = nullptr);

    // The cell at that place, or none outside the grid.
    Square* GetSquare(int row, int col);
    const Square* GetSquare(int row, int col) const;
    // All grid cells, row after row, kColumns to a row.
    const std::vector<Square>& Cells() const { return _cells; }
    std::vector<Square>& Cells() { return _cells; }

    // The seeded colour pick: one reseed, then one draw from the colour table.
    ItemColor GetRandomColor();

    // The board's ball container (launcher balls included).
    const std::vector<std::shared_ptr<Ball>>& Balls() const { return _balls; }
    std::shared_ptr<Ball> NewBall(ItemColor color, engine::Vec2 position);
    void Destroy(const std::shared_ptr<Ball>& ball);
    void DestroyAllBalls();

    // Puts the ball into the cell as a grid ball, then pops its colour group (three or more) and
    // drops what no longer hangs from the top row. Answers the points won.
    int Settle(const std::shared_ptr<Ball>& ball, Square& cell);
    // The free grid cell nearest to p within radius; none when there is none.
    Square* NearestFreeCell(engine::Vec2 p, float radius);

    int BallsInGrid() const;
    // Grows with every change of the grid's cells, so a view can tell when to follow.
    std::uint64_t Version() const { return _version; }

private:
    void Build();
    void Fill(const LevelMap& map);
    template <class Visit>
    void ForNeighbours(int row, int col, Visit&& visit);

    BoardHooks& _hooks;
    engine::Random& _random;
    std::vector<Square> _cells;
    std::vector<std::shared_ptr<Ball>> _balls;
    std::vector<int> _mark;  // scratch of Settle, one per cell
    std::uint64_t _version = 0;
};

}  // namespace kit::bubble
