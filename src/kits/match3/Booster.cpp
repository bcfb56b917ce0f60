/*
 * Each booster type maps to a small object whose Resolve acts on the pressed tile through calls on
 * the board.
 */
#include "kits/match3/Booster.h"

#include <vector>

#include "kits/match3/Board.h"
#include "kits/match3/Tiles.h"

namespace kit::match3 {

std::unique_ptr<Booster> Booster::Make(BoosterType type) {
    switch (type) {
        case BoosterType::Lollipop:
            return std::make_unique<LollipopBooster>();
        case BoosterType::Bomb:
            return std::make_unique<BombBooster>();
        case BoosterType::ColorBomb:
            return std::make_unique<ColorBombBooster>();
        // The switch lands here too, so callers must check for null before Resolve.
        default:
            return nullptr;
    }
}

void LollipopBooster::Resolve(Board& board, Tile* tile) { board.ExplodeTile(tile, false); }

void BombBooster::Resolve(Board& board, Tile* tile) {
    // All neighbours are gathered before the first explosion, since the loop bounds read the
    // pressed tile.
    std::vector<Tile*> around;
    for (int y = tile->y - 1; y <= tile->y + 1; ++y) {
        for (int x = tile->x - 1; x <= tile->x + 1; ++x) {
            if (Tile* t = board.GetTile(x, y)) around.push_back(t);
        }
    }
    for (Tile* t : around) board.ExplodeTile(t, false);
}

void ColorBombBooster::Resolve(Board& board, Tile* tile) {
    // The cell is copied first because it is needed after the tile has been discarded.
    const int x = tile->x;
    const int y = tile->y;
    board.DiscardTile(tile);
    board.CreateColorBomb(x, y);
}

}  // namespace kit::match3
