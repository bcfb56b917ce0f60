/*
 * Fills the buttons from a level's flags and the stored booster counts.
 */
#include "kits/match3/BoosterBar.h"

#include "engine/Prefs.h"
#include "kits/match3/Level.h"

namespace kit::match3 {

// The order must follow the BoosterType numbers: Button() indexes by number, and SetData pairs
// button i with the level's flag i.
BoosterBar::BoosterBar()
    : buttons{BuyBoosterButton(BoosterType::Lollipop), BuyBoosterButton(BoosterType::Bomb),
              BuyBoosterButton(BoosterType::Switch), BuyBoosterButton(BoosterType::ColorBomb)} {}

std::string BoosterBar::PrefsKey(BoosterType type) { return "num_boosters_" + std::to_string(static_cast<int>(type)); }

void BoosterBar::SetData(const Level& level, const engine::Prefs& prefs) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].available = level.availableBoosters[i];
        buttons[i].UpdateAmount(prefs.GetInt(PrefsKey(buttons[i].boosterType), 0));
    }
}

}  // namespace kit::match3
