#pragma once

#include <optional>

#include "kits/match3/Combo.h"

namespace kit::match3 {

// Which pairs of tiles make a combo when swapped: a colour bomb with any candy or another bomb,
// two striped, two wrapped, or a wrapped with a striped candy.
class ComboDetector {
public:
    std::optional<Combo> GetCombo(Tile* a, Tile* b) const;
};

}  // namespace kit::match3
