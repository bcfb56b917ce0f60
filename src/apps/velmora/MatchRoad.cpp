/*
 * Brings two devices into one room without loading any client scenes: the harness signs them up,
 * funds them and seats them, and a RealTimeClient on each then joins through the room server. The
 * order matters, because the table sets the amount to fund and the seating yields the room name
 * that the clients' rooms are checked against. A failure throws and leaves steps at the count
 * reached.
 */
#include "apps/velmora/MatchRoad.h"

#include <iostream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "client/hosting/RealTimeClient.h"
#include "harness/MatchHarness.h"
#include "sandbox/rules/PlatformRules.h"

void RunMatchRoad(const std::filesystem::path& folder, int& steps) {
    harness::MatchHarness match(harness::MatchOptions{.folder = folder});
    std::random_device seed;
    const std::string tag = std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
    harness::MatchDevice& first = match.AddDevice("first");
    harness::MatchDevice& second = match.AddDevice("second");
    const std::string gameId = match.Peer().Rules().Catalog().Games().front().Id();

    std::cout << "match: two players signed up and funded through the payment page\n";
    match.SignUp(first, "ana" + tag);
    match.SignUp(second, "ben" + tag);
    const harness::MatchTable table = match.CheapestTable(first, gameId, 2);
    for (harness::MatchDevice* player : {&first, &second}) {
        match.Fund(*player, table.buyIn);
        std::cout << "  " << player->userName << ": " << match.Balance(*player).ToString() << " available\n";
    }
    ++steps;

    std::cout << "match: seated at one table of " << table.buyIn.ToString() << ", both in its room\n";
    const GroupGameSessionMessage group = match.Seat({&first, &second}, table);
    const std::string room = group.RoomName.value_or("");
    RealTimeClient firstRoom(first.Device());
    RealTimeClient secondRoom(second.Device());
    // A true result is not yet taken as being in the room; that is established by the stepping
    // below. If the first connection fails, the second is not tried.
    if (!firstRoom.ConnectToRealtimeServer(false) || !secondRoom.ConnectToRealtimeServer(false)) {
        throw std::runtime_error("a player could not connect to the room server");
    }
    // InRoom is tested on both sides before CurrentRoom is dereferenced. The count is read from
    // the first player's view.
    const bool met = match.StepUntil(
        [&] { return firstRoom.InRoom() && secondRoom.InRoom() && firstRoom.CurrentRoom()->ActivePlayerCount() == 2; });
    if (!met) throw std::runtime_error("the players never met in room " + room);
    // A count of two does not say which room it is, so both names are held against the one from
    // the seating.
    if (firstRoom.CurrentRoom()->name != room || secondRoom.CurrentRoom()->name != room) {
        throw std::runtime_error("the players are in another room than " + room);
    }
    std::cout << "  room " << room << " holds " << firstRoom.CurrentRoom()->ActivePlayerCount() << " players\n";
    ++steps;
}
