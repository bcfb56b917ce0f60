/*
 * Measures a goal against the counters of the running game, choosing the counter by the goal's
 * kind.
 */
#include "kits/match3/GameState.h"

#include "kits/match3/Level.h"

namespace kit::match3 {

int GameState::Progress(const Goal& goal) const {
    switch (goal.kind) {
        case Goal::Kind::ReachScore:
            return score;
        case Goal::Kind::CollectCandy:
            return collectedCandies[static_cast<std::size_t>(goal.candyType)];
        case Goal::Kind::CollectElement:
            return collectedElements[static_cast<std::size_t>(goal.elementType)];
        case Goal::Kind::CollectSpecialBlock:
            return collectedBlocks[static_cast<std::size_t>(goal.blockType)];
        case Goal::Kind::CollectCollectable:
            return collectedCollectables[static_cast<std::size_t>(goal.collectableType)];
        case Goal::Kind::DestroyAllChocolate:
            // A yes-or-no goal has no count, so it reads as 0 or 1.
            return allChocolateDestroyed ? 1 : 0;
    }
    return 0;
}

bool GameState::IsComplete(const Goal& goal) const {
    switch (goal.kind) {
        case Goal::Kind::ReachScore:
            return score >= goal.score;
        case Goal::Kind::DestroyAllChocolate:
            return allChocolateDestroyed;
        default:
            // The collect goals compare their counter with amount; an amount of 0 is met from the
            // start.
            return Progress(goal) >= goal.amount;
    }
}

}  // namespace kit::match3
