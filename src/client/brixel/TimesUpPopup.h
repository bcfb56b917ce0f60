#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/hosting/GamesWinningStatus.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// The match-3 result popup: every player's score by name, and whether the local player won, tied
// or lost.
class TimesUpPopup : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> winLoseText;
    std::vector<engine::Ref<engine::ui::Text>> scoreTexts;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::ui::Button> exitButton;

    // Index 0 is the local player. Without a verdict it follows from the scores: any higher score
    // of another player loses, else any equal one ties. Lines beyond the popup's are logged and
    // left out.
    void SetScores(const std::vector<int>& scores, const std::vector<std::string>& names,
                   std::optional<GamesWinningStatus> verdict = std::nullopt);
    // Plain exit back to the platform.
    void ExitGame();
    // The verdict shown, none before SetScores.
    std::optional<GamesWinningStatus> Verdict() const { return _verdict; }

protected:
    void Start() override;

private:
    std::optional<GamesWinningStatus> _verdict;
};
