#pragma once

#include <vector>

#include "kits/match3/Types.h"

namespace kit::match3 {

class Tile;

// Candies of one colour in a line or a shape; the first tile is the anchor.
struct Match {
    MatchType type = MatchType::Horizontal;
    std::vector<Tile*> tiles;

    bool Contains(const Tile* tile) const;
    bool SharesTileWith(const Match& other) const;
};

}  // namespace kit::match3
