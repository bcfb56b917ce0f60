#pragma once

#include <vector>

#include "kits/match3/Types.h"

namespace kit::match3 {

class Tile;

// What the kit's tiles, combos and boosters need of the board that holds them. Cells run from
// (0, 0) at the top left; x is the column.
class Board {
public:
    virtual ~Board() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Null off the board and on an empty cell or a hole.
    virtual Tile* GetTile(int x, int y) const = 0;

    // Explodes a tile with everything it takes along.
    virtual void ExplodeTile(Tile* tile, bool didAnySpecialCandyExplode) = 0;
    // Explodes one tile alone.
    virtual void ExplodeTileNonRecursive(Tile* tile) = 0;
    // Explodes tiles a combo has just made, after a pause, then lets the board fall.
    virtual void ExplodeGeneratedTiles(std::vector<Tile*> tiles) = 0;
    virtual void ApplyGravity() = 0;
    // Empties the tile's cell and sends it back to its pool: no points, no effect.
    virtual void DiscardTile(Tile* tile) = 0;

    // Special tiles placed on a cell (which must be empty).
    virtual Tile* CreateHorizontalStripedTile(int x, int y, CandyColor color) = 0;
    virtual Tile* CreateVerticalStripedTile(int x, int y, CandyColor color) = 0;
    virtual Tile* CreateWrappedTile(int x, int y, CandyColor color) = 0;
    virtual Tile* CreateColorBomb(int x, int y) = 0;
    virtual Tile* CreateChocolate(int x, int y) = 0;
};

}  // namespace kit::match3
