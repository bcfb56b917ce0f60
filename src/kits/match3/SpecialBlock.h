#pragma once

#include "kits/match3/Tile.h"
#include "kits/match3/Types.h"

namespace kit::match3 {

// A block: it never moves or matches; explosions beside it break it unless it is unbreakable.
class SpecialBlock : public Tile {
public:
    SpecialBlock() : Tile(Kind::SpecialBlock) {}

    SpecialBlockType type = SpecialBlockType::Marshmallow;

    void SetType(SpecialBlockType value) {
        type = value;
        destructable = value != SpecialBlockType::Unbreakable;
    }
};

}  // namespace kit::match3
