#pragma once

#include "kits/match3/Candy.h"

namespace kit::match3 {

// Takes the eight cells around it along.
class WrappedCandy : public Candy {
public:
    WrappedCandy() : Candy(Kind::WrappedCandy) {}

    std::vector<Tile*> Explode() override;
};

}  // namespace kit::match3
