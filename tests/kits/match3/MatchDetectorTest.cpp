/*
 * Draws small boards as text and checks which rows, columns, T shapes and L shapes the four
 * detectors find on them. PictureBoard turns each character into a tile object and answers
 * position queries, while its game actions do nothing. The test runs the detectors over the same
 * board and compares the counts, then looks at the tile where the two lines of a shape meet. The
 * device must outlive the board, which holds plain pointers to components of objects created
 * through it.
 */
#include "kits/match3/MatchDetector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "kits/match3/Board.h"
#include "kits/match3/Tiles.h"

namespace kit::match3 {
namespace {

// A board of candies from a picture: letters are colours by their initial (R, B, G, O, P, Y), '*'
// a colour bomb, 'M' a block, '.' nothing.
class PictureBoard final : public Board {
public:
    // The width comes from the first row, so a picture needs at least one row and no row may be
    // shorter than the first. A letter outside the listed ones becomes a yellow candy.
    PictureBoard(engine::Device& device, const std::vector<std::string>& rows)
        : _width(static_cast<int>(rows[0].size())), _height(static_cast<int>(rows.size())) {
        engine::Device::Scope scope(device);
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                const char c = rows[y][x];
                engine::GameObject* o = device.CreateObject(std::string(1, c));
                Tile* t = nullptr;
                if (c == '*') {
                    t = &o->AddComponent<ColorBomb>();
                } else if (c == 'M') {
                    t = &o->AddComponent<SpecialBlock>();
                } else if (c != '.') {
                    auto& candy = o->AddComponent<Candy>();
                    candy.color = *ParseEnum<CandyColor>(std::string_view(c == 'R'   ? "Red"
                                                                          : c == 'B' ? "Blue"
                                                                          : c == 'G' ? "Green"
                                                                          : c == 'O' ? "Orange"
                                                                          : c == 'P' ? "Purple"
                                                                                     : "Yellow"));
                    t = &candy;
                }
                // A '.' still gets an object but no tile, so its cell holds null. For the others,
                // x and y must agree with the place in _cells, which is filled row by row: on a
                // board 3 wide, the tile at (2, 1) has index 2 + 1 * 3 = 5.
                if (t) {
                    t->board = this;
                    t->x = x;
                    t->y = y;
                }
                _cells.push_back(t);
            }
        }
    }
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    Tile* GetTile(int x, int y) const override {
        // The bounds test comes first, so a position off the board gives null, just like an empty
        // cell.
        return x < 0 || y < 0 || x >= _width || y >= _height ? nullptr : _cells[x + y * _width];
    }
    // These actions change nothing and the creating ones return null, so the picture stays as
    // drawn while the detectors run.
    void ExplodeTile(Tile*, bool) override {}
    void ExplodeTileNonRecursive(Tile*) override {}
    void ExplodeGeneratedTiles(std::vector<Tile*>) override {}
    void ApplyGravity() override {}
    void DiscardTile(Tile*) override {}
    Tile* CreateHorizontalStripedTile(int, int, CandyColor) override { return nullptr; }
    Tile* CreateVerticalStripedTile(int, int, CandyColor) override { return nullptr; }
    Tile* CreateWrappedTile(int, int, CandyColor) override { return nullptr; }
    Tile* CreateColorBomb(int, int) override { return nullptr; }
    Tile* CreateChocolate(int, int) override { return nullptr; }

private:
    int _width, _height;
    std::vector<Tile*> _cells;
};

TEST(MatchDetectors, LinesAndShapesByWhereTheirLinesMeet) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::size_t rows, columns, tShapes, lShapes;
        int anchorX, anchorY;  // of the one shape, when there is one
    };
    // In the first case the row y = 0 and the column x = 2 share (2, 0), an end of both, which
    // makes an L. In the second the column starts at (1, 0), the middle of the row, which makes a
    // T. In the last, the blue column starts at (0, 1), right below the red row, but they share no
    // cell. The anchor -1, -1 marks cases without a shape.
    const Case cases[] = {
        {"corner: an L", {"RRR", "BGR", "GBR"}, 1, 1, 0, 1, 2, 0},
        {"end on a middle: a T", {"RRR", "BRG", "GRB"}, 1, 1, 1, 0, 1, 0},
        {"crossing middles: a T", {"BRG", "RRR", "GRB"}, 1, 1, 1, 0, 1, 1},
        {"lines that do not meet", {"RRRB", "GBGB", "YYYB"}, 2, 1, 0, 0, -1, -1},
        {"a bomb breaks the line", {"RR*RR", "BGBGB"}, 0, 0, 0, 0, -1, -1},
        {"a block breaks the line", {"R", "R", "M", "R"}, 0, 0, 0, 0, -1, -1},
        {"five in a row is one line", {"GGGGG"}, 1, 0, 0, 0, -1, -1},
        {"two colours never make a shape", {"RRR", "BBG", "BYB", "BOP"}, 1, 1, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // The device is declared before the board so that it is destroyed after it.
        engine::Device device;
        PictureBoard board(device, c.picture);
        const auto rows = HorizontalMatchDetector().DetectMatches(board);
        const auto columns = VerticalMatchDetector().DetectMatches(board);
        const auto tShapes = TShapedMatchDetector().DetectMatches(board);
        const auto lShapes = LShapedMatchDetector().DetectMatches(board);
        EXPECT_EQ(rows.size(), c.rows) << c.name;
        EXPECT_EQ(columns.size(), c.columns) << c.name;
        EXPECT_EQ(tShapes.size(), c.tShapes) << c.name;
        EXPECT_EQ(lShapes.size(), c.lShapes) << c.name;
        // No case expects both a T and an L, so the list that is not empty holds the shape to
        // inspect.
        const auto& shapes = tShapes.empty() ? lShapes : tShapes;
        if (!shapes.empty()) {
            // Two lines of three share one tile, 3 + 3 - 1 = 5, and the shared tile must come
            // first in the list.
            EXPECT_EQ(shapes[0].tiles.size(), 5u) << c.name;
            EXPECT_EQ(shapes[0].tiles[0], board.GetTile(c.anchorX, c.anchorY)) << c.name;
        }
    }
}

}  // namespace
}  // namespace kit::match3
