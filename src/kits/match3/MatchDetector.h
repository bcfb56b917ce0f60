#pragma once

#include <vector>

#include "kits/match3/Match.h"

namespace kit::match3 {

class Board;

// Finds one kind of match on a board. Lines are three or more candies of one colour side by side
// (colour bombs, blocks and collectables break a line); a T or an L is a row line and a column line
// of one colour that share a candy, the L where the candy ends both lines, the T otherwise. A
// shape's anchor is the shared candy, then come the row's other candies and the column's.
class MatchDetector {
public:
    virtual ~MatchDetector() = default;
    virtual std::vector<Match> DetectMatches(const Board& board) const = 0;

protected:
    // Rows from the top, each from the left.
    static std::vector<Match> RowLines(const Board& board);
    // Columns from the left, each from the top.
    static std::vector<Match> ColumnLines(const Board& board);
    // Each line takes part in one shape at most: the first it makes, rows in order.
    static std::vector<Match> Shapes(const Board& board, MatchType wanted);
};

class HorizontalMatchDetector final : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const Board& board) const override { return RowLines(board); }
};

class VerticalMatchDetector final : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const Board& board) const override { return ColumnLines(board); }
};

class TShapedMatchDetector final : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const Board& board) const override { return Shapes(board, MatchType::TShaped); }
};

class LShapedMatchDetector final : public MatchDetector {
public:
    std::vector<Match> DetectMatches(const Board& board) const override { return Shapes(board, MatchType::LShaped); }
};

}  // namespace kit::match3
