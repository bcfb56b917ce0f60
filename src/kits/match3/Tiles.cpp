/*
 * Works out which tiles each special candy takes along, reading the board at the moment of the
 * call. Nothing is removed here; the caller gets a list, which is empty for a tile without a
 * board.
 */
#include "kits/match3/Tiles.h"

#include "kits/match3/Board.h"

namespace kit::match3 {

std::vector<Tile*> StripedCandy::Explode() {
    std::vector<Tile*> taken;
    if (!board) return taken;
    if (horizontal) {
        for (int i = 0; i < board->Width(); ++i) {
            if (Tile* t = board->GetTile(i, y)) taken.push_back(t);
        }
    } else {
        for (int j = 0; j < board->Height(); ++j) {
            if (Tile* t = board->GetTile(x, j)) taken.push_back(t);
        }
    }
    return taken;
}

// At cell (0, 0) the loops also ask for column and row -1, so this relies on GetTile giving null
// outside the board.
std::vector<Tile*> WrappedCandy::Explode() {
    std::vector<Tile*> taken;
    if (!board) return taken;
    for (int j = y - 1; j <= y + 1; ++j) {
        for (int i = x - 1; i <= x + 1; ++i) {
            if (Tile* t = board->GetTile(i, j)) taken.push_back(t);
        }
    }
    return taken;
}

// The colour taken is that of the first candy found, row by row from y 0. The bomb adds itself up
// front because SameColor rejects anything that is no candy; on a board without candies it is the
// whole result.
std::vector<Tile*> ColorBomb::Explode() {
    std::vector<Tile*> taken;
    if (!board) return taken;
    const Candy* first = nullptr;
    for (int j = 0; j < board->Height() && !first; ++j) {
        for (int i = 0; i < board->Width() && !first; ++i) first = AsCandy(board->GetTile(i, j));
    }
    taken.push_back(this);
    if (!first) return taken;
    for (int j = 0; j < board->Height(); ++j) {
        for (int i = 0; i < board->Width(); ++i) {
            Tile* t = board->GetTile(i, j);
            if (SameColor(t, first)) taken.push_back(t);
        }
    }
    return taken;
}

}  // namespace kit::match3
