#pragma once

#include <memory>

#include "kits/match3/Types.h"

namespace kit::match3 {

class Board;
class Tile;

// What a booster does to the pressed tile: a lollipop explodes it, a bomb explodes the nine cells
// around and under it, a colour bomb booster turns it into a colour bomb. The switch is the
// board's own (it needs the pointer), so it has no booster object.
class Booster {
public:
    virtual ~Booster() = default;
    virtual void Resolve(Board& board, Tile* tile) = 0;

    // None for the switch and for numbers that name no booster.
    static std::unique_ptr<Booster> Make(BoosterType type);
};

class LollipopBooster final : public Booster {
public:
    void Resolve(Board& board, Tile* tile) override;
};

class BombBooster final : public Booster {
public:
    void Resolve(Board& board, Tile* tile) override;
};

class ColorBombBooster final : public Booster {
public:
    void Resolve(Board& board, Tile* tile) override;
};

}  // namespace kit::match3
