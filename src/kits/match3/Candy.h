#pragma once

#include "kits/match3/Tile.h"
#include "kits/match3/Types.h"

namespace kit::match3 {

// A tile of a colour: it matches with its own colour. Striped and wrapped candies are candies too.
class Candy : public Tile {
public:
    Candy() : Tile(Kind::Candy) {}

    CandyColor color = CandyColor::Blue;

protected:
    explicit Candy(Kind kind) : Tile(kind) {}
};

}  // namespace kit::match3
