/*
 * Recognises pairs of special tiles and carries out their joint effect on the board. GetCombo
 * fixes the order of the pair, and Resolve relies on it: a colour bomb comes first, and the second
 * tile gives the colour or the centre cell. Effects that make no new tiles gather their targets in
 * a list, explode them and then call ApplyGravity once. The bomb with a striped or wrapped candy
 * instead turns plain candies into special ones and hands the list to ExplodeGeneratedTiles.
 */
#include "kits/match3/Combo.h"

#include <vector>

#include "kits/match3/Board.h"
#include "kits/match3/ComboDetector.h"
#include "kits/match3/Tiles.h"

namespace kit::match3 {

std::optional<Combo> ComboDetector::GetCombo(Tile* a, Tile* b) const {
    if (!a || !b) return std::nullopt;
    const bool bombA = dynamic_cast<ColorBomb*>(a) != nullptr;
    const bool bombB = dynamic_cast<ColorBomb*>(b) != nullptr;
    if (bombA && bombB) return Combo(Combo::Kind::TwoColorBomb, a, b);
    if (bombA || bombB) {
        // Only one of the two is a bomb here, so the pair can be put in bomb-first order whichever
        // way it was swapped.
        Tile* bomb = bombA ? a : b;
        Tile* other = bombA ? b : a;
        // The special candies are tested before AsCandy, because they are candies too and would
        // otherwise be taken for plain ones.
        if (dynamic_cast<StripedCandy*>(other)) return Combo(Combo::Kind::ColorBombWithStripedCandy, bomb, other);
        if (dynamic_cast<WrappedCandy*>(other)) return Combo(Combo::Kind::ColorBombWithWrappedCandy, bomb, other);
        if (AsCandy(other)) return Combo(Combo::Kind::ColorBombWithCandy, bomb, other);
        return std::nullopt;
    }
    const bool stripedA = dynamic_cast<StripedCandy*>(a) != nullptr;
    const bool stripedB = dynamic_cast<StripedCandy*>(b) != nullptr;
    const bool wrappedA = dynamic_cast<WrappedCandy*>(a) != nullptr;
    const bool wrappedB = dynamic_cast<WrappedCandy*>(b) != nullptr;
    if (stripedA && stripedB) return Combo(Combo::Kind::TwoStripedCandy, a, b);
    if (wrappedA && wrappedB) return Combo(Combo::Kind::TwoWrappedCandy, a, b);
    if (stripedA && wrappedB) return Combo(Combo::Kind::WrappedWithStripedCandy, a, b);
    // The pair is passed on reversed so that the striped candy comes first here as well.
    if (wrappedA && stripedB) return Combo(Combo::Kind::WrappedWithStripedCandy, b, a);
    return std::nullopt;
}

namespace {

std::vector<Tile*> CandiesOf(Board& board, CandyColor color) {
    std::vector<Tile*> found;
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            Tile* t = board.GetTile(x, y);
            if (const Candy* c = AsCandy(t); c && c->color == color) found.push_back(t);
        }
    }
    return found;
}

// Rows y0..y1 whole and columns x0..x1 whole, each tile once, in cell order.
std::vector<Tile*> Lines(Board& board, int x0, int x1, int y0, int y1) {
    std::vector<Tile*> found;
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            // One test per cell keeps a tile where a row and a column cross from being listed
            // twice.
            if ((y >= y0 && y <= y1) || (x >= x0 && x <= x1)) {
                if (Tile* t = board.GetTile(x, y)) found.push_back(t);
            }
        }
    }
    return found;
}

std::vector<Tile*> Square(Board& board, int cx, int cy, int radius) {
    std::vector<Tile*> found;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (Tile* t = board.GetTile(x, y)) found.push_back(t);
        }
    }
    return found;
}

void ExplodeEach(Board& board, const std::vector<Tile*>& tiles) {
    for (Tile* t : tiles) board.ExplodeTileNonRecursive(t);
}

}  // namespace

void Combo::Resolve(Board& board) {
    switch (_kind) {
        case Kind::ColorBombWithCandy: {
            const CandyColor color = AsCandy(_second)->color;
            std::vector<Tile*> targets = CandiesOf(board, color);
            // CandiesOf lists candies only, so the bomb has to be added by hand.
            targets.push_back(_first);
            ExplodeEach(board, targets);
            board.ApplyGravity();
            break;
        }
        case Kind::ColorBombWithStripedCandy:
        case Kind::ColorBombWithWrappedCandy: {
            const CandyColor color = AsCandy(_second)->color;
            std::vector<Tile*> generated;
            for (Tile* t : CandiesOf(board, color)) {
                // Candies that are already special keep their form and go off with the made ones;
                // the swapped one is among them.
                if (!IsPlainCandy(t)) {
                    generated.push_back(t);
                    continue;
                }
                const int x = t->x;
                const int y = t->y;
                board.DiscardTile(t);
                // Stripes alternate like a chessboard: (2,4) has the even sum 6 and gets a
                // horizontal one, (3,4) the odd sum 7 and a vertical one.
                Tile* made = _kind == Kind::ColorBombWithWrappedCandy ? board.CreateWrappedTile(x, y, color)
                             : (x + y) % 2 == 0                       ? board.CreateHorizontalStripedTile(x, y, color)
                                                                      : board.CreateVerticalStripedTile(x, y, color);
                if (made) generated.push_back(made);
            }
            board.ExplodeTileNonRecursive(_first);
            board.ExplodeGeneratedTiles(std::move(generated));
            break;
        }
        case Kind::TwoColorBomb: {
            // The row range 0..-1 is empty, but the column range covers the full width, so each
            // tile of the board is listed once.
            std::vector<Tile*> all = Lines(board, 0, board.Width() - 1, 0, -1);
            ExplodeEach(board, all);
            board.ApplyGravity();
            break;
        }
        case Kind::TwoStripedCandy: {
            ExplodeEach(board, Lines(board, _second->x, _second->x, _second->y, _second->y));
            board.ApplyGravity();
            break;
        }
        case Kind::TwoWrappedCandy: {
            ExplodeEach(board, Square(board, _second->x, _second->y, 2));
            board.ApplyGravity();
            break;
        }
        case Kind::WrappedWithStripedCandy: {
            // Three rows and three columns around the second tile, the wrapped one: in the middle
            // of a 9 x 9 board 27 + 27 - 9 = 45 cells.
            ExplodeEach(board, Lines(board, _second->x - 1, _second->x + 1, _second->y - 1, _second->y + 1));
            board.ApplyGravity();
            break;
        }
    }
}

}  // namespace kit::match3
