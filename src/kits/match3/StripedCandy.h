#pragma once

#include "kits/match3/Candy.h"

namespace kit::match3 {

// Takes its whole row (horizontal) or column (vertical) along.
class StripedCandy : public Candy {
public:
    StripedCandy() : Candy(Kind::StripedCandy) {}

    bool horizontal = true;

    std::vector<Tile*> Explode() override;
};

}  // namespace kit::match3
