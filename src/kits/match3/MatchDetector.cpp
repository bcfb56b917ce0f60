/*
 * Cuts rows and columns into runs of one colour, then pairs crossing runs to form T and L shapes.
 * ScanLine does the cutting in both directions, with the caller passing a getter that turns a
 * position into a cell. Shapes scans the board afresh on every call and keeps nothing between
 * calls. The matches hold plain pointers to the board's tiles, so they describe the board as it
 * stood when scanned.
 */
#include "kits/match3/MatchDetector.h"

#include <algorithm>

#include "kits/match3/Board.h"
#include "kits/match3/Tiles.h"

namespace kit::match3 {

bool Match::Contains(const Tile* tile) const { return std::find(tiles.begin(), tiles.end(), tile) != tiles.end(); }

bool Match::SharesTileWith(const Match& other) const {
    for (const Tile* t : tiles) {
        if (other.Contains(t)) return true;
    }
    return false;
}

namespace {

// Colours R R R R B give one match of four, not two overlapping threes, and the scan goes on at B.
// An empty cell or a tile that is no candy makes a run of one, so start still moves forward.
template <class At>
void ScanLine(int length, At at, MatchType type, std::vector<Match>& out) {
    int start = 0;
    while (start < length) {
        Tile* first = at(start);
        int end = start + 1;
        if (AsCandy(first)) {
            while (end < length && SameColor(first, at(end))) ++end;
        }
        if (end - start >= 3) {
            Match m{type, {}};
            for (int i = start; i < end; ++i) m.tiles.push_back(at(i));
            out.push_back(std::move(m));
        }
        start = end;
    }
}

int IndexIn(const Match& line, const Tile* tile) {
    auto it = std::find(line.tiles.begin(), line.tiles.end(), tile);
    return it == line.tiles.end() ? -1 : static_cast<int>(it - line.tiles.begin());
}

}  // namespace

std::vector<Match> MatchDetector::RowLines(const Board& board) {
    std::vector<Match> out;
    for (int y = 0; y < board.Height(); ++y) {
        ScanLine(
            board.Width(), [&](int x) { return board.GetTile(x, y); }, MatchType::Horizontal, out);
    }
    return out;
}

std::vector<Match> MatchDetector::ColumnLines(const Board& board) {
    std::vector<Match> out;
    for (int x = 0; x < board.Width(); ++x) {
        ScanLine(
            board.Height(), [&](int y) { return board.GetTile(x, y); }, MatchType::Vertical, out);
    }
    return out;
}

std::vector<Match> MatchDetector::Shapes(const Board& board, MatchType wanted) {
    const std::vector<Match> rows = RowLines(board);
    const std::vector<Match> columns = ColumnLines(board);
    std::vector<bool> columnUsed(columns.size(), false);
    std::vector<Match> out;
    for (const Match& row : rows) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columnUsed[c]) continue;
            const Match& column = columns[c];
            // A line has at least three tiles, all of one colour, so its front tile can speak for
            // the whole line.
            if (!SameColor(row.tiles.front(), column.tiles.front())) continue;
            Tile* shared = nullptr;
            for (Tile* t : row.tiles) {
                // A row and a column cross in one cell at most, so there is no second hit to
                // overwrite the first.
                if (column.Contains(t)) shared = t;
            }
            if (!shared) continue;
            const int inRow = IndexIn(row, shared);
            const int inColumn = IndexIn(column, shared);
            const bool rowEnd = inRow == 0 || inRow == static_cast<int>(row.tiles.size()) - 1;
            const bool columnEnd = inColumn == 0 || inColumn == static_cast<int>(column.tiles.size()) - 1;
            // With two lines of three, a shared candy at index 0 of the row and 2 of the column
            // gives an L; at index 1 of the row it gives a T.
            const MatchType type = rowEnd && columnEnd ? MatchType::LShaped : MatchType::TShaped;
            // A pair of the other type leaves the column unmarked, so this row can still pair with
            // a later column and the column with a later row.
            if (type != wanted) continue;
            Match shape{type, {shared}};
            for (Tile* t : row.tiles) {
                if (t != shared) shape.tiles.push_back(t);
            }
            for (Tile* t : column.tiles) {
                if (t != shared) shape.tiles.push_back(t);
            }
            columnUsed[c] = true;
            out.push_back(std::move(shape));
            break;
        }
    }
    return out;
}

}  // namespace kit::match3
