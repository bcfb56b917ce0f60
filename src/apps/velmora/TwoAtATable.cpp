/*
 * Brings two players from sign-up to a paid table through the match harness. SeatTwo signs both up
 * first, then picks the table, because that table's buy-in is the sum each player is funded with,
 * and seats them last. GameIdOf finds the id that SeatTwo needs and RoadTag the suffix for the
 * player names.
 */
#include "apps/velmora/TwoAtATable.h"

#include <iostream>
#include <random>
#include <stdexcept>

#include "sandbox/rules/PlatformRules.h"

std::string RoadTag() {
    // Starting the range at 10000 rules out a leading zero, so the text has five characters.
    std::random_device seed;
    return std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
}

std::string GameIdOf(harness::MatchHarness& match, const std::string& name) {
    for (const auto& game : match.Peer().Rules().Catalog().Games()) {
        if (game.Name() == name) return game.Id();
    }
    throw std::runtime_error("the catalogue has no " + name + " game");
}

TwoAtATable SeatTwo(harness::MatchHarness& match, harness::MatchDevice& first, harness::MatchDevice& second,
                    const std::string& gameId, const std::string& tag) {
    match.SignUp(first, first.Name() + tag);
    match.SignUp(second, second.Name() + tag);
    TwoAtATable seated;
    seated.table = match.CheapestTable(first, gameId, 2);
    for (harness::MatchDevice* device : {&first, &second}) match.Fund(*device, seated.table.buyIn);
    seated.group = match.Seat({&first, &second}, seated.table);
    // Runs after Seat and in seating order, so before[0] belongs to `first` and before[1] to
    // `second`.
    for (harness::MatchDevice* device : {&first, &second}) {
        seated.before.push_back(match.Balance(*device));
        std::cout << "  " << device->userName << ": " << seated.before.back().ToString() << " available, buy-in "
                  << seated.table.buyIn.ToString() << ", prize " << seated.group.Prize.ToString() << "\n";
    }
    return seated;
}
