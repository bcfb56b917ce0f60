/*
 * Turns goals and score into the texts and stars of the in-game display.
 */
#include "kits/match3/GameUi.h"

#include "kits/match3/GameState.h"

namespace kit::match3 {

void GameUi::SetGoals(const std::vector<Goal>& levelGoals, const GameState& state) {
    // A copy is kept so that UpdateGoals can run again later with only the new state.
    goals = levelGoals;
    UpdateGoals(state);
}

void GameUi::UpdateGoals(const GameState& state) {
    goalTexts.clear();
    for (const Goal& goal : goals) {
        if (goal.kind == Goal::Kind::DestroyAllChocolate) {
            goalTexts.push_back(state.IsComplete(goal) ? "done" : "chocolate left");
        } else {
            const int needed = goal.kind == Goal::Kind::ReachScore ? goal.score : goal.amount;
            goalTexts.push_back(std::to_string(state.Progress(goal)) + "/" + std::to_string(needed));
        }
    }
}

int GameUi::Stars() const {
    int stars = 0;
    for (int mark : starMarks) {
        // A mark of 0 earns nothing: marks 100, 200 and 0 with a score of 250 give 2 stars.
        if (mark > 0 && progressScore >= mark) ++stars;
    }
    return stars;
}

}  // namespace kit::match3
