/*
 * Turns grid cells into text or a sum, both built on KindOf, which gives an empty cell 0.
 */
#include "client/plopwood/BoardToJson.h"

#include "kits/bubble/Ball.h"
#include "kits/bubble/ItemColor.h"

namespace {
int KindOf(const kit::bubble::Square& cell) { return cell.Occupied() ? kit::bubble::KindIndex(cell.ball->color) : 0; }
}  // namespace

std::string BoardToJson::GetJson(const std::vector<kit::bubble::Square>& cells, int columns) {
    std::string text;
    text.reserve(cells.size() * 2);
    int inRow = 0;
    for (const auto& cell : cells) {
        text += std::to_string(KindOf(cell));
        // With 2 columns, the kinds 1, 0, 3, 4 become the lines "1 0" and "3 4".
        text += ++inRow == columns ? '\n' : ' ';
        if (inRow == columns) inRow = 0;
    }
    return text;
}

// Positions do not count: two boards that differ only by swapped balls have the same sum.
int BoardToJson::GetHash(const std::vector<kit::bubble::Square>& cells, int) {
    int sum = 0;
    for (const auto& cell : cells) sum += KindOf(cell);
    return sum;
}
