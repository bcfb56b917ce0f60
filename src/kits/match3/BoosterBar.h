#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "kits/match3/BuyBoosterButton.h"

namespace engine {
class Prefs;
}

namespace kit::match3 {

struct Level;

// The bar of booster buttons under the board. Counts are kept in the stored preferences under
// "num_boosters_<type number>"; a missing key counts as none.
class BoosterBar : public engine::Component {
public:
    BoosterBar();

    std::array<BuyBoosterButton, 4> buttons;

    static std::string PrefsKey(BoosterType type);
    // Offers the level's boosters and shows their stored counts.
    void SetData(const Level& level, const engine::Prefs& prefs);
    BuyBoosterButton& Button(BoosterType type) { return buttons[static_cast<std::size_t>(type)]; }
};

}  // namespace kit::match3
