#pragma once

#include "kits/match3/Tile.h"

namespace kit::match3 {

// Takes every candy of one colour along: the colour of the first candy in cell order, so the
// choice needs no draw and comes out alike on every device.
class ColorBomb : public Tile {
public:
    ColorBomb() : Tile(Kind::ColorBomb) {}

    std::vector<Tile*> Explode() override;
};

}  // namespace kit::match3
