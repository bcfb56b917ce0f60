/*
 * Drives room clients through connecting, the lobby and joining, and checks the state changes,
 * refusals and log lines that result. A peer is added with its own game-start record, connects,
 * and joins the room from the lobby; the tests pump until the awaited state or refusal arrives.
 * Counting how often a state was entered shows that no step ran twice. Failures that need no
 * network use a bare device and client instead, and must leave the client disconnected.
 */
#include "client/hosting/RoomPlayers.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace hosting_test {
namespace {

using realtime::ErrorCode;

// The two ways to the same room: without an address the client asks a name server first, and with
// one it goes straight to the master server.
struct RoadCase {
    const char* name;
    bool withAddress;
    const char* appVersion;
    // How often ConnectingToNameServer must be entered: 1 when going by region, 0 when the record
    // gives the address.
    int nameServerSteps;
    // GoogleTest finds this function through the argument's type and prints the case's name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }
};

// RoomPlayers is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ConnectRoad : public RoomPlayers, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(ConnectRoad, ReachesTheRecordsRoom) {
    MatchSetup setup;
    if (GetParam().withAddress) setup.serverAddress = server->Address();
    Peer& peer = Joined(0, setup);

    EXPECT_EQ(peer.client->AppVersion(), GetParam().appVersion);
    EXPECT_EQ(peer.Count(ClientState::ConnectingToNameServer), GetParam().nameServerSteps);
    // Both ways must end at the same master server, whichever one gave its address.
    EXPECT_EQ(peer.client->MasterServerAddress(), server->Address());
    EXPECT_EQ(peer.client->Transport(), realtime::TransportProtocol::Tcp);
    EXPECT_EQ(peer.client->AppId(), AppId);
    EXPECT_EQ(peer.client->DisconnectTimeout(), 10000);
    EXPECT_EQ(peer.client->CurrentRoom()->name, "match");
    EXPECT_EQ(peer.client->NickName(), "Guest");
    EXPECT_EQ(peer.client->UserId(), UserIdOf(0));
    EXPECT_TRUE(peer.client->wasConnected);
}

INSTANTIATE_TEST_SUITE_P(Records, ConnectRoad,
                         ::testing::Values(RoadCase{"EmptyAddressGoesByRegion", false, "1.0", 1},
                                           RoadCase{"AddressIsUsedAsItIs", true, realtime::DefaultAppVersion, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The room client vouches for its user id with the device's platform session.
TEST_F(RoomPlayers, WithoutThePlayersOwnSessionTheRoomRefusesTheClient) {
    Peer& player = AddPeer(0, {});
    {
        engine::Device::Scope scope(*player.device);
        // The user id is player 0's while the session belongs to player 1, and this mismatch alone
        // is what the room refuses. It has to be in place before the client connects.
        VelmoraServices::Inititate(UserIdOf(0), SessionOf(UserIdOf(1)));
    }
    ASSERT_TRUE(player.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(PumpUntil([&] { return player.client->State() == ClientState::Disconnected; })) << player.LogText();
    EXPECT_EQ(player.client->LastDisconnectCause(), realtime::DisconnectCause::Refused);
    EXPECT_FALSE(player.client->wasConnected);
    EXPECT_TRUE(serverLog.Contains("is not authenticated")) << serverLog.All();
}

TEST_F(RoomPlayers, FightingGameUsesTheUserIdAsNickname) {
    Peer& peer = AddPeer(0, {});
    // The argument decides the nickname: true gives the user id here, while false leaves "Guest"
    // in the cases above.
    ASSERT_TRUE(peer.client->ConnectToRealtimeServer(true));
    ASSERT_TRUE(PumpUntil([&] { return peer.client->InRoom(); })) << peer.LogText();
    EXPECT_EQ(peer.client->NickName(), UserIdOf(0));
    EXPECT_EQ(peer.client->UserId(), UserIdOf(0));
}

TEST_F(RoomPlayers, RepeatedConnectsReactOncePerStateChange) {
    Peer& peer = AddPeer(0, {});
    // The result tells whether this call started a connection, so only the first of the three
    // returns true.
    EXPECT_TRUE(peer.client->ConnectToRealtimeServer(false));
    // Already on its way: the later calls start nothing and add no second handler.
    EXPECT_FALSE(peer.client->ConnectToRealtimeServer(false));
    EXPECT_FALSE(peer.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(PumpUntil([&] { return peer.client->InRoom(); })) << peer.LogText();

    EXPECT_EQ(peer.Count(ClientState::JoiningLobby), 1);
    EXPECT_EQ(peer.Count(ClientState::Joining), 1);
    EXPECT_EQ(peer.joinedRoom, 1);
    EXPECT_EQ(peer.Logged("New state: JoinedLobby"), 1);
    // A handler added twice would log this change twice, even if the room was joined only once.
    EXPECT_EQ(peer.Logged("Old state: Joining :: New state: Joined :: this.State Joined"), 1);
}

class Seats : public RoomPlayers, public ::testing::WithParamInterface<int> {};

TEST_P(Seats, AreTheRecordsPlayersAndNoMore) {
    const int players = GetParam();
    // Players join one after another, so the last one gets the highest actor number: with three
    // players, indices 0, 1 and 2 become actors 1, 2 and 3.
    for (int i = 0; i < players; ++i) Joined(i, {.players = players});
    for (auto& p : peers) {
        // Each client learns of the others through its own events, so each one is waited for
        // separately.
        ASSERT_TRUE(PumpUntil([&] { return p->client->CurrentRoom()->ActivePlayerCount() == players; }));
        EXPECT_EQ(p->client->CurrentRoom()->MaxPlayers(), players);
    }
    // Every player is called "Guest": the seats still go to distinct actors.
    EXPECT_EQ(peers.back()->Actor(), players);

    // Index players needs a record with one player more: with two seats taken, index 2 needs three
    // players. The room keeps the size it was created with, so the larger record does not add a
    // seat.
    Peer& late = AddPeer(players, {.players = players + 1});
    ASSERT_TRUE(late.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(PumpUntil([&] { return !late.refusals.empty(); })) << late.LogText();
    EXPECT_EQ(late.refusals, std::vector<ErrorCode>{ErrorCode::RoomFull});
    EXPECT_EQ(late.client->State(), ClientState::JoinedLobby);
    // Back in the lobby it does not ask again: a full room is not asked forever.
    AdvanceGameTime(1);
    // A second of game time has passed, and the count of 1 shows that the join was not tried
    // again.
    EXPECT_EQ(late.Count(ClientState::Joining), 1);
    EXPECT_EQ(late.client->State(), ClientState::JoinedLobby);
    EXPECT_EQ(late.joinedRoom, 0);
    EXPECT_EQ(peers.front()->client->CurrentRoom()->ActivePlayerCount(), players);
}

INSTANTIATE_TEST_SUITE_P(Rooms, Seats, ::testing::Values(2, 3));

TEST_F(RoomPlayers, ARoomOfMoreThan255PlayersFailsInTheLobby) {
    // 256 is the first size over the limit. Connecting still succeeds, because the size is checked
    // only when the room is to be joined.
    Peer& peer = AddPeer(0, {.players = 256});
    ASSERT_TRUE(peer.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(PumpUntil([&] { return peer.Logged("at most 255 players") > 0; })) << peer.LogText();
    EXPECT_EQ(peer.client->State(), ClientState::JoinedLobby);
    // The check comes before the join, so the client never enters Joining and stays in the lobby.
    EXPECT_EQ(peer.Count(ClientState::Joining), 0);
    EXPECT_GT(peer.Logged("ConntectToRoom: A room holds at most 255 players; the game-start record has 256"), 0);
}

// Steps that fail before anything goes to the network: a game connecting without the platform's
// record, or a room step outside the lobby.
struct FailureCase {
    const char* name;
    // Runs before the client is built, so the client finds the platform objects already in place,
    // or missing.
    std::function<void(engine::Device&)> prepare;
    std::function<void(RealTimeClient&)> call;
    // The exact text expected twice, in the exception and in the error log.
    const char* message;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class EarlyFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EarlyFailure, IsThrownAndLoggedWithItsMessage) {
    engine::Device device;
    GetParam().prepare(device);
    RealTimeClient client(device);
    try {
        GetParam().call(client);
        // FAIL() records the failure and returns, and by default it throws nothing, so the catch
        // below does not take it for the expected exception.
        FAIL() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, GetParam().message));
    EXPECT_EQ(client.State(), ClientState::Disconnected);
}

void NoManager(engine::Device&) {}
// A manager without a record must fail with the same message as no manager at all.
void EmptyManager(engine::Device& d) { d.CreateObject("Platform")->AddComponent<VelmoraDataManager>(); }
// An index of -1 makes a record without a current user; 0 makes a complete one.
void RecordOf(engine::Device& d, int currentIndex) {
    d.CreateObject("Platform")->AddComponent<VelmoraDataManager>().SetInitGame(MakeRecord({}, currentIndex));
}
void Connect(RealTimeClient& c) { c.ConnectToRealtimeServer(false); }

// The Connect cases fail on a missing manager, record or current user. The two room steps get a
// complete record, so only being outside the lobby can stop them.
INSTANTIATE_TEST_SUITE_P(
    Steps, EarlyFailure,
    ::testing::Values(FailureCase{"NoDataManager", NoManager, Connect, "There is no game-start record to connect with"},
                      FailureCase{"NoRecordYet", EmptyManager, Connect,
                                  "There is no game-start record to connect with"},
                      FailureCase{"NoCurrentUser", [](engine::Device& d) { RecordOf(d, -1); }, Connect,
                                  "The game-start record has no current user"},
                      FailureCase{"RejoinOutsideTheLobby", [](engine::Device& d) { RecordOf(d, 0); },
                                  [](RealTimeClient& c) { c.RejoinRoom("match"); }, "Not in lobby. Disconnected"},
                      FailureCase{"JoinOutsideTheLobby", [](engine::Device& d) { RecordOf(d, 0); },
                                  [](RealTimeClient& c) { c.JoinOrCreateRoom("match", 2, 0, 0); }, "Not in lobby."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealTimeClientSettings, RegionWithoutANameServerSettingDoesNotConnect) {
    engine::Device device;
    device.CreateObject("Platform")->AddComponent<VelmoraDataManager>().SetInitGame(MakeRecord({}, 0));
    RealTimeClient client(device);
    // The record is complete but gives no address, so the client needs a name server. That missing
    // setting is logged and returned as false, not thrown like the cases above.
    EXPECT_FALSE(client.ConnectToRealtimeServer(false));
    EXPECT_EQ(client.State(), ClientState::Disconnected);
    EXPECT_TRUE(device.Log().Contains("no name server address is set"));
}

}  // namespace
}  // namespace hosting_test
