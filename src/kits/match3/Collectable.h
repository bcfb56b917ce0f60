#pragma once

#include "kits/match3/Tile.h"
#include "kits/match3/Types.h"

namespace kit::match3 {

// A fruit to bring down: it cannot be exploded, only collected at the bottom of the board.
class Collectable : public Tile {
public:
    Collectable() : Tile(Kind::Collectable) { destructable = false; }

    CollectableType type = CollectableType::Cherry;
};

}  // namespace kit::match3
