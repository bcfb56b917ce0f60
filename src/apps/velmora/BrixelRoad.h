#pragma once

#include <string>
#include <vector>

#include "engine/Decimal.h"

namespace engine {
class Device;
}
class TimesUpPopup;

// Brixel games played by script on whole client devices, over the room server, as the lobby road
// plays them: the group game of its two players to the end, with its settlement, and a practice
// game against the clock to its result. The lobby road counts and names these steps among its
// own: the group game played out, its settlement, the practice played out.
inline constexpr int kBrixelRoadSteps = 3;

// One player of a Brixel game the script plays.
struct BrixelPlayer {
    engine::Device* device = nullptr;
    std::string name;
    double nextMove = 0.0;
    int moves = 0;
};

// A scripted move every 1.5 s of game time on the player's own board once it is quiet, dragged
// with the device's pointer: one of the swaps the board offers, each `style` picking its own way
// through them so that two players do not mirror each other.
void PlayBrixelMove(BrixelPlayer& player, int style);
// The result popup of the device's game scene (either variant) while it shows, else null.
TimesUpPopup* BrixelResult(engine::Device& device);
// The score lines the result popup shows, in order.
std::vector<std::string> BrixelResultLines(TimesUpPopup& popup);
// Presses the shown result popup's exit; throws when no popup shows or nothing took the click.
void LeaveBrixelResult(BrixelPlayer& player);

// Prints both players' results and throws unless each lists itself first as "Your score is"
// with its own board's score and the other with the score the other's board holds. Returns the
// scores in the players' order.
std::vector<int> CheckBrixelScores(const std::vector<BrixelPlayer>& players);
// Throws unless each result shows the verdict its scores give, the winner's balance grew by the
// prize and the loser's did not change (a tie: no verdict of a win). before and after are the
// players' available money from the peer, in the players' order.
void CheckBrixelSettlement(const std::vector<BrixelPlayer>& players, const std::vector<int>& scores,
                           const std::vector<engine::Decimal>& before, const std::vector<engine::Decimal>& after,
                           const engine::Decimal& prize);
// Throws unless the result is the player's own win with one score line; prints it.
void CheckBrixelPracticeResult(const BrixelPlayer& player);
