#pragma once

// Every tile kind of the kit, and the tests of kind that the board and the detectors share.

#include "kits/match3/Candy.h"
#include "kits/match3/Collectable.h"
#include "kits/match3/ColorBomb.h"
#include "kits/match3/SpecialBlock.h"
#include "kits/match3/StripedCandy.h"
#include "kits/match3/Tile.h"
#include "kits/match3/WrappedCandy.h"

namespace kit::match3 {

inline bool IsCandyKind(Tile::Kind kind) {
    return kind == Tile::Kind::Candy || kind == Tile::Kind::StripedCandy || kind == Tile::Kind::WrappedCandy;
}
inline const Candy* AsCandy(const Tile* tile) {
    return tile && IsCandyKind(tile->GetKind()) ? static_cast<const Candy*>(tile) : nullptr;
}
// A candy that is neither striped nor wrapped.
inline bool IsPlainCandy(const Tile* tile) { return tile && tile->GetKind() == Tile::Kind::Candy; }
inline bool IsStripedOrWrapped(const Tile* tile) {
    return tile && (tile->GetKind() == Tile::Kind::StripedCandy || tile->GetKind() == Tile::Kind::WrappedCandy);
}
// Striped, wrapped or a colour bomb.
inline bool IsSpecialCandy(const Tile* tile) {
    return IsStripedOrWrapped(tile) || (tile && tile->GetKind() == Tile::Kind::ColorBomb);
}
inline bool IsBlock(const Tile* tile) { return tile && tile->GetKind() == Tile::Kind::SpecialBlock; }
inline bool IsCollectable(const Tile* tile) { return tile && tile->GetKind() == Tile::Kind::Collectable; }
// Two candies of one colour.
inline bool SameColor(const Tile* a, const Tile* b) {
    const Candy* ca = AsCandy(a);
    const Candy* cb = AsCandy(b);
    return ca && cb && ca->color == cb->color;
}

}  // namespace kit::match3
