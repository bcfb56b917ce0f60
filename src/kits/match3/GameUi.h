#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "kits/match3/Level.h"

namespace kit::match3 {

class GameState;

// The in-game display as data: the limit's title and value, the score, the goals with their
// progress and the progress bar with its three star marks.
class GameUi : public engine::Component {
public:
    std::string limitTitle;
    std::string limitText;
    std::string scoreText = "0";
    std::vector<Goal> goals;
    // One line per goal, "done/needed" (or "done" for the chocolate goal).
    std::vector<std::string> goalTexts;
    std::array<int, 3> starMarks{};
    int progressScore = 0;

    void SetLimitType(LimitType type) { limitTitle = type == LimitType::Time ? "Time" : "Moves"; }
    void SetLimit(int limit) { limitText = std::to_string(limit); }
    void SetLimitText(std::string text) { limitText = std::move(text); }
    void SetScore(int score) { scoreText = std::to_string(score); }
    void SetGoals(const std::vector<Goal>& levelGoals, const GameState& state);
    void UpdateGoals(const GameState& state);
    void SetProgressMarks(int score1, int score2, int score3) { starMarks = {score1, score2, score3}; }
    void SetProgress(int score) { progressScore = score; }
    // Stars earned by the score on the progress bar: marks passed, 0 to 3.
    int Stars() const;
};

}  // namespace kit::match3
