/*
 * Fills the result popup from the scores and an optional verdict, and leaves the game through the
 * scene manager. SetScores works out a result from the scores as it writes the lines, then lets a
 * given verdict override it. The text and the win panel both follow that final value.
 */
#include "client/brixel/TimesUpPopup.h"

#include <string>

#include "client/brixel/BrixelSceneManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void TimesUpPopup::Start() {
    if (engine::ui::Button* button = exitButton.Get()) button->onClick.AddListener(*this, [this] { ExitGame(); });
}

void TimesUpPopup::SetScores(const std::vector<int>& scores, const std::vector<std::string>& names,
                             std::optional<GamesWinningStatus> verdict) {
    // Hides every line first, so that lines without a score, or left from an earlier call, do not
    // show.
    for (const auto& line : scoreTexts) {
        if (engine::ui::Text* text = line.Get()) text->GetGameObject().SetActive(false);
    }
    GamesWinningStatus fromScores = GamesWinningStatus::Win;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // A loss is final, while a tie can still become a loss: 50 against 50 and 70 goes from tie
        // to lose, and 50 against 70 and 50 stays at lose. With no other player it remains a win.
        if (i > 0 && fromScores != GamesWinningStatus::Lose) {
            if (scores[i] > scores[0]) {
                fromScores = GamesWinningStatus::Lose;
            } else if (scores[i] == scores[0]) {
                fromScores = GamesWinningStatus::Tie;
            }
        }
        // The comparison above has already counted this score, so a player without a line still
        // affects the result.
        engine::ui::Text* text = i < scoreTexts.size() ? scoreTexts[i].Get() : nullptr;
        if (!text) {
            GetDevice().Log().Error("Brixel result: no line for score " + std::to_string(i));
            continue;
        }
        const std::string name = i < names.size() ? names[i] : std::string();
        text->SetText(name + ": " + std::to_string(scores[i]));
        text->GetGameObject().SetActive(true);
    }
    // A verdict with any other status counts as none, and the scores decide.
    const bool known = verdict && (*verdict == GamesWinningStatus::Win || *verdict == GamesWinningStatus::Lose ||
                                   *verdict == GamesWinningStatus::Tie);
    _verdict = known ? *verdict : fromScores;
    if (engine::GameObject* panel = winPanel.Get()) panel->SetActive(*_verdict == GamesWinningStatus::Win);
    if (engine::ui::Text* text = winLoseText.Get()) {
        text->SetText(*_verdict == GamesWinningStatus::Tie    ? "Game over with a tie."
                      : *_verdict == GamesWinningStatus::Lose ? "You Lose."
                                                              : "You Won!");
    }
}

void TimesUpPopup::ExitGame() { BrixelSceneManager::ExitGame(GetDevice(), false); }
