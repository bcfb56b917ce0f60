/*
 * Fills a result popup in one call and passes over widgets the popup does not have, so the won and
 * lost versions can share it.
 */
#include "client/brixel/LevelResultPopup.h"

#include "engine/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const engine::Color kEarned{1.0f, 0.82f, 0.2f, 1.0f};
const engine::Color kGreyed{0.45f, 0.45f, 0.45f, 1.0f};
}  // namespace

void LevelResultPopup::Show(int levelId, int score, const std::vector<std::string>& goals, int earnedStars) {
    if (engine::ui::Text* text = levelText.Get()) text->SetText("Level " + std::to_string(levelId));
    if (engine::ui::Text* text = scoreText.Get()) text->SetText(std::to_string(score));
    if (engine::ui::Text* text = goalsText.Get()) {
        std::string lines;
        for (const std::string& goal : goals) {
            if (!lines.empty()) lines += '\n';
            lines += goal;
        }
        text->SetText(lines);
    }
    _shownStars = earnedStars;
    for (int i = 0; i < kStars; ++i) {
        if (engine::ui::Image* star = stars[static_cast<std::size_t>(i)].Get()) {
            // With 2 earned, stars 0 and 1 get kEarned and star 2 kGreyed; the default of -1 greys
            // every star that is present.
            star->SetColor(i < earnedStars ? kEarned : kGreyed);
        }
    }
}
