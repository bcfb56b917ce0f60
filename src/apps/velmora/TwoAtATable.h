#pragma once

#include <string>
#include <vector>

#include "client/services/GroupGameSessionMessage.h"
#include "engine/Decimal.h"
#include "harness/MatchHarness.h"

// Two players of a demo road signed up, funded and seated at the cheapest two-player table of a
// game, with what each had left once seated (the buy-in taken), against which the settlement is
// checked.
struct TwoAtATable {
    harness::MatchTable table;
    GroupGameSessionMessage group;
    std::vector<engine::Decimal> before;
};

// Five random digits that keep the names of one run's players apart from an earlier run's.
std::string RoadTag();
// The catalogue id of the game of that name; throws when the catalogue has none.
std::string GameIdOf(harness::MatchHarness& match, const std::string& name);
// Signs both up as their device names followed by `tag`, funds and seats them, and prints each
// one's balance, the buy-in and the prize.
TwoAtATable SeatTwo(harness::MatchHarness& match, harness::MatchDevice& first, harness::MatchDevice& second,
                    const std::string& gameId, const std::string& tag);
