#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The level-won and level-lost popups: the level's id, the board's score, the goals of the
// in-game display and, on the won one, the stars earned (those not earned greyed).
class LevelResultPopup : public engine::Behaviour {
public:
    static constexpr int kStars = 3;

    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> scoreText;
    engine::Ref<engine::ui::Text> goalsText;
    // Empty on the lost popup.
    std::array<engine::Ref<engine::ui::Image>, kStars> stars;

    // stars: 0 to 3, or below 0 for a popup that shows none.
    void Show(int levelId, int score, const std::vector<std::string>& goals, int earnedStars = -1);
    int ShownStars() const { return _shownStars; }

private:
    int _shownStars = -1;
};
