// Matches on the in-process peer and room server: players made, funded and seated through the
// platform's operations, then meeting in the room their records name.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/core/ClientConfig.h"
#include "client/hosting/RealTimeClient.h"
#include "engine/Decimal.h"
#include "harness/MatchHarness.h"
#include "sandbox/rules/PlatformRules.h"
#include "support/TempFolder.h"

namespace {

using harness::MatchDevice;
using harness::MatchHarness;

// A device's room client, with what the room told it.
struct RoomSeat {
    // The handler captures this, so the seat has to stay at the address where it was built for as
    // long as the client can raise refusals.
    explicit RoomSeat(MatchDevice& device) : client(std::make_unique<RealTimeClient>(device.Device())) {
        _refused = client->RequestRefused.Add(
            [this](realtime::Op, realtime::ErrorCode code, const std::string&) { refusals.push_back(code); });
    }
    std::unique_ptr<RealTimeClient> client;
    std::vector<realtime::ErrorCode> refusals;

private:
    // Declared after client and refusals, so it is destroyed before both, while the list its
    // handler writes to still exists.
    engine::Subscription _refused;
};

class MatchHarnessTest : public ::testing::Test {
protected:
    // The name serves for both the device and the account. Tests keep the returned references
    // while adding more players, so AddDevice must leave earlier devices where they are.
    MatchDevice& Player(const std::string& name) {
        MatchDevice& device = match.AddDevice(name);
        match.SignUp(device, name);
        return device;
    }
    // Requires a catalog with at least one game, because front() on an empty list is undefined.
    std::string FirstGame() { return match.Peer().Rules().Catalog().Games().front().Id(); }

    // Declared before match, whose options read folder.Path(). It is also destroyed after match,
    // so the harness never outlives its folder.
    support::TempFolder folder{"velmora-match"};
    MatchHarness match{harness::MatchOptions{.folder = folder.Path()}};
};

TEST_F(MatchHarnessTest, TwoFundedPlayersShareOneRecordedRoomThatAdmitsOnlyThem) {
    MatchDevice& ida = Player("ida");
    MatchDevice& jon = Player("jon");
    const harness::MatchTable table = match.CheapestTable(ida, FirstGame(), 2);
    for (MatchDevice* player : {&ida, &jon}) {
        match.Fund(*player, table.buyIn);
        EXPECT_GE(match.Balance(*player), table.buyIn);
    }
    // Taken after funding and before seating, so the later difference is the buy-in alone.
    const engine::Decimal idaBefore = match.Balance(ida);

    const GroupGameSessionMessage group = match.Seat({&ida, &jon}, table);
    EXPECT_EQ(group.State, GroupGameState::Playing);
    ASSERT_TRUE(group.RoomName && !group.RoomName->empty());
    EXPECT_EQ(match.Balance(ida), *idaBefore.Subtract(table.buyIn));

    const GameInfoMessage& game = match.GameInfo(ida, table.gameId);
    for (MatchDevice* player : {&ida, &jon}) {
        SCOPED_TRACE(player->Name());
        const VelmoraDataManager& data = player->Data();
        ASSERT_TRUE(data.InitGame);
        const InitGameRequest& record = *data.InitGame;
        EXPECT_EQ(record.RoomName, *group.RoomName);
        // A missing id becomes "?" and fails as a readable mismatch instead of reading an empty
        // optional.
        EXPECT_EQ(record.GroupId, group.GroupGameId.value_or("?"));
        EXPECT_EQ(record.GameId, table.gameId);
        EXPECT_EQ(record.CloudAppId, game.CloudAppId.value_or("?"));
        EXPECT_EQ(record.MaxPlayTimeSeconds, game.MaxPlayTimeSeconds);
        EXPECT_EQ(record.ServerAddress, match.Rooms().Address());
        EXPECT_EQ(record.UserSessionId, player->sessionId);
        EXPECT_EQ(record.ID, ClientConfig(player->Device()).LaunchMarker());
        EXPECT_FALSE(record.VsComp);
        ASSERT_EQ(record.UsersSessions.size(), 2u);
        // A set leaves the seating order open. Together with the size of 2 checked above, equality
        // also rules out one user listed twice.
        std::set<std::string> seated;
        for (const auto& entry : record.UsersSessions) seated.insert(entry->UserId);
        EXPECT_EQ(seated, (std::set<std::string>{ida.userId, jon.userId}));
        // The player's own entry, by identity, not another's or a copy.
        ASSERT_TRUE(data.CurrentUser);
        EXPECT_EQ(data.CurrentUser->UserId, player->userId);
        EXPECT_EQ(data.CurrentUser->PlayerName, player->userName);
        // Index is used as a position in UsersSessions, so with two players the indices can only
        // be 0 and 1.
        EXPECT_EQ(record.UsersSessions[data.CurrentUser->Index], data.CurrentUser);
    }
    EXPECT_NE(ida.Data().CurrentUser->Index, jon.Data().CurrentUser->Index);

    RoomSeat idaRoom(ida), jonRoom(jon);
    ASSERT_TRUE(idaRoom.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(jonRoom.client->ConnectToRealtimeServer(false));
    // Connecting only starts the entry, and stepping the harness completes it. Each InRoom is
    // tested before CurrentRoom is read, and the count of 2 shows that jon's client has seen the
    // other player too.
    ASSERT_TRUE(match.StepUntil([&] {
        return idaRoom.client->InRoom() && jonRoom.client->InRoom() &&
               jonRoom.client->CurrentRoom()->ActivePlayerCount() == 2;
    }));
    EXPECT_EQ(idaRoom.client->CurrentRoom()->name, *group.RoomName);
    EXPECT_EQ(jonRoom.client->CurrentRoom()->name, *group.RoomName);

    // A logged-in player who holds the same record, with itself added, is no player of the group.
    MatchDevice& kim = Player("kim");
    // Copying the record copies only the shared pointers in UsersSessions. The list is therefore
    // cleared and each entry cloned, since clearing CurrentUser through the shared pointers would
    // alter ida's own record.
    auto forged = std::make_shared<InitGameRequest>(*ida.Data().InitGame);
    forged->UsersSessions.clear();
    for (const auto& entry : ida.Data().InitGame->UsersSessions) {
        forged->UsersSessions.push_back(std::make_shared<UserSession>(*entry));
        forged->UsersSessions.back()->CurrentUser = false;
    }
    auto kimEntry = std::make_shared<UserSession>();
    kimEntry->UserId = kim.userId;
    kimEntry->PlayerName = kim.userName;
    // Continues after the seated players' 0 and 1, and equals the position that push_back gives
    // the entry.
    kimEntry->Index = 2;
    kimEntry->CurrentUser = true;
    forged->UsersSessions.push_back(kimEntry);
    kim.Data().SetInitGame(forged);
    RoomSeat kimRoom(kim);
    // True says nothing about admission. The connection starts for kim as well, and the room's
    // answer arrives only while stepping.
    ASSERT_TRUE(kimRoom.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(match.StepUntil([&] { return !kimRoom.refusals.empty(); }));
    EXPECT_EQ(kimRoom.refusals.front(), realtime::ErrorCode::NotAdmitted);
    EXPECT_FALSE(kimRoom.client->InRoom());
    EXPECT_EQ(idaRoom.client->CurrentRoom()->ActivePlayerCount(), 2);
}

TEST_F(MatchHarnessTest, ASeatThatCannotBeHadIsAnErrorWithTheReasonAndNoRecord) {
    MatchDevice& ann = Player("ann");
    MatchDevice& bob = Player("bob");
    const harness::MatchTable table = match.CheapestTable(ann, FirstGame(), 2);
    // Only ann receives the buy-in, so bob is the one who cannot pay for the seat.
    match.Fund(ann, table.buyIn);
    // The exception is caught by hand because its text is checked as well as its type. FAIL
    // returns from the test if nothing was thrown.
    try {
        match.Seat({&ann, &bob}, table);
        FAIL() << "a player without money was seated";
    } catch (const harness::MatchError& e) {
        EXPECT_NE(std::string(e.what()).find("The search was refused"), std::string::npos) << e.what();
    }
    // Holds for ann too, although she had the money: one player's refusal leaves no record on
    // either device.
    EXPECT_FALSE(ann.Data().InitGame);
    EXPECT_FALSE(bob.Data().InitGame);

    // Alone at a table for two: the group never plays, and no record is made for it.
    try {
        match.Seat({&ann}, table);
        FAIL() << "a group short of a player was taken for playing";
    } catch (const harness::MatchError& e) {
        EXPECT_NE(std::string(e.what()).find("was not playing"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ann.Data().InitGame);
}

}  // namespace
