#pragma once

#include <memory>

namespace kit::match3 {

class Board;
class Tile;

// What two special tiles swapped onto each other do, instead of a match. Every combo works on the
// board's cells alone and draws nothing, so it comes out alike on every device.
class Combo {
public:
    enum class Kind {
        ColorBombWithCandy,
        ColorBombWithStripedCandy,
        ColorBombWithWrappedCandy,
        TwoColorBomb,
        TwoStripedCandy,
        TwoWrappedCandy,
        WrappedWithStripedCandy
    };

    Combo(Kind kind, Tile* first, Tile* second) : _kind(kind), _first(first), _second(second) {}

    Kind GetKind() const { return _kind; }
    // Acts on the two tiles given at detection, wherever they are now (the swap has moved them).
    void Resolve(Board& board);

private:
    Kind _kind;
    // The colour bomb first where there is one, the striped candy before a wrapped one.
    Tile* _first;
    Tile* _second;
};

}  // namespace kit::match3
