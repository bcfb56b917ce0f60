/*
 * Follows a room connection through loss, retry and rejoin, and the handover of the master role
 * when its holder leaves. Three things advance separately here: PumpUntil moves socket traffic
 * without game time, AdvanceGameTime drives the retry interval, and the server's AdvanceTime uses
 * up player lifetimes. The tests tell the attempts apart by counting the states and log lines that
 * each Peer has recorded since it was created, so the expected counts are running totals.
 */
#include "client/hosting/RoomPlayers.h"

#include <chrono>
#include <string>
#include <vector>

namespace hosting_test {
namespace {

using realtime::ErrorCode;
namespace EventCode = realtime::EventCode;

struct LossCase {
    const char* name;
    // When true, the server's clock passes the player lifetime between the loss and the successful
    // reconnect.
    bool lifetimeRunsOut;
    friend void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }
};

class LostConnection : public RoomPlayers, public ::testing::WithParamInterface<LossCase> {
protected:
    // Milliseconds on the server's clock. It is shorter than the retry interval, yet the rejoin
    // after two intervals can succeed because game time does not use it up.
    static constexpr std::int32_t Lifetime = 5000;
};

TEST_P(LostConnection, IsRetriedEvery10SecondsAndRejoinsOnlyWithinThePlayerLifetime) {
    const MatchSetup setup{.playerTtl = Lifetime};
    Peer& a = Joined(0, setup);
    Peer& b = Joined(1, setup);
    const std::int32_t actor = a.Actor();
    ASSERT_TRUE(PumpUntil([&] { return b.client->CurrentRoom()->ActivePlayerCount() == 2; }));

    // The name server cannot be reached for a while.
    a.device->Settings().Set(RealTimeClient::NameServerSetting, ClosedAddress());
    // The unreachable address has to be set before the drop, since the first attempt follows at
    // once, with no game time passing.
    ASSERT_EQ(server->DropUser(UserIdOf(0)), 1);
    // The drop itself gives the first Disconnected, the failed first attempt the second.
    ASSERT_TRUE(PumpUntil([&] {
        return a.Count(ClientState::Disconnected) == 2 && a.client->State() == ClientState::Disconnected;
    })) << a.LogText();
    EXPECT_EQ(a.Logged("Retry connection"), 1);
    EXPECT_TRUE(a.retry->IsReconnecting());
    // b's leave event shows that the server has noted the departure, so advancing its clock below
    // counts against the lifetime of a.
    ASSERT_TRUE(PumpUntil([&] { return !b.Events(EventCode::Leave).empty(); }));

    if (GetParam().lifetimeRunsOut) {
        server->AdvanceTime(std::chrono::milliseconds(Lifetime));
        ASSERT_TRUE(PumpUntil([&] { return b.client->CurrentRoom()->GetPlayer(actor) == nullptr; }));
    }

    // Brackets the interval: after 9.98 of the 10 seconds there is still one attempt, and the
    // remaining 0.02 brings the second.
    AdvanceGameTime(RealTimeRetry::RetrySeconds - 0.02);
    EXPECT_EQ(a.Logged("Retry connection"), 1);
    AdvanceGameTime(0.02);
    EXPECT_EQ(a.Logged("Retry connection"), 2);
    ASSERT_TRUE(PumpUntil([&] { return a.Count(ClientState::Disconnected) == 3; })) << a.LogText();

    // Restored before the interval ends, so that the third attempt finds the name server.
    a.device->Settings().Set(RealTimeClient::NameServerSetting, server->Address());
    AdvanceGameTime(RealTimeRetry::RetrySeconds);
    EXPECT_EQ(a.Logged("Retry connection"), 3);
    // Waits for either outcome, since a refused rejoin never leads into the room.
    ASSERT_TRUE(PumpUntil([&] { return a.client->InRoom() || !a.refusals.empty(); })) << a.LogText();

    // Either way it asked for the room it was in, never for a new one.
    EXPECT_EQ(a.Logged("Try to rejoin match"), 1);
    // One for the first join and one for the rejoin; the two failed attempts ended before reaching
    // a room.
    EXPECT_EQ(a.Count(ClientState::Joining), 2);
    // Connected again: the retry ends at its next pass instead of connecting once more.
    AdvanceGameTime(RealTimeRetry::RetrySeconds);
    EXPECT_FALSE(a.retry->IsReconnecting());
    EXPECT_EQ(a.Logged("Retry connection"), 3);
    if (!GetParam().lifetimeRunsOut) {
        ASSERT_TRUE(a.client->InRoom());
        EXPECT_EQ(a.Actor(), actor);
        EXPECT_EQ(a.joinedRoom, 2);
        // The rejoin took over the old place; a newly added player would make it three.
        EXPECT_EQ(a.client->CurrentRoom()->players.size(), 2u);
        ASSERT_TRUE(PumpUntil([&] { return b.client->CurrentRoom()->ActivePlayerCount() == 2; }));
        EXPECT_EQ(b.Events(EventCode::Join).back().sender.actorNumber, actor);
    } else {
        // A single refusal, after which the client stays in the lobby. The further interval that
        // has passed by now brought no second request.
        EXPECT_EQ(a.refusals, std::vector<ErrorCode>{ErrorCode::PlayerNotFound});
        EXPECT_EQ(a.client->State(), ClientState::JoinedLobby);
        EXPECT_EQ(a.Count(ClientState::Joining), 2);
        EXPECT_EQ(a.joinedRoom, 1);
        EXPECT_EQ(b.client->CurrentRoom()->players.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, LostConnection,
                         ::testing::Values(LossCase{"WithinTheLifetime", false}, LossCase{"AfterTheLifetime", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomPlayers, ALostConnectionWithTheServerUpRejoinsAtOnce) {
    Peer& a = Joined(0, {});
    Peer& b = Joined(1, {});
    const std::int32_t actor = a.Actor();
    ASSERT_EQ(server->DropUser(UserIdOf(0)), 1);
    // PumpUntil steps with zero game time, so this rejoin cannot have waited for a retry interval.
    ASSERT_TRUE(PumpUntil([&] { return a.joinedRoom == 2; })) << a.LogText();
    EXPECT_EQ(a.Actor(), actor);
    EXPECT_EQ(a.Logged("Retry connection"), 1);
    // The repeated connect added no second reaction to the state changes.
    EXPECT_EQ(a.Count(ClientState::JoinedLobby), 2);
    // One line per join. A second handler registered by the reconnect would log the second join
    // twice and give 3.
    EXPECT_EQ(a.Logged("Old state: Joining :: New state: Joined"), 2);
    ASSERT_TRUE(a.client->SendEvent(1, realtime::Value("back")));
    ASSERT_TRUE(PumpUntil([&] { return !b.Events(1).empty(); }));
}

TEST_F(RoomPlayers, LeavingOnPurposeIsNotRetried) {
    Peer& a = Joined(0, {});
    a.client->Disconnect();
    // Three intervals leave room for a delayed attempt, and the count of 0 rules out an immediate
    // one too.
    AdvanceGameTime(3 * RealTimeRetry::RetrySeconds);
    EXPECT_EQ(a.client->State(), ClientState::Disconnected);
    EXPECT_EQ(a.Logged("Retry connection"), 0);
    EXPECT_FALSE(a.retry->IsReconnecting());
}

TEST_F(RoomPlayers, LeavingDuringAReconnectEndsTheRetry) {
    Peer& a = Joined(0, {});
    a.device->Settings().Set(RealTimeClient::NameServerSetting, ClosedAddress());
    ASSERT_EQ(server->DropUser(UserIdOf(0)), 1);
    ASSERT_TRUE(PumpUntil([&] { return a.Count(ClientState::Disconnected) == 2; })) << a.LogText();
    a.device->Settings().Set(RealTimeClient::NameServerSetting, server->Address());
    AdvanceGameTime(RealTimeRetry::RetrySeconds);
    ASSERT_EQ(a.Logged("Retry connection"), 2);
    // The attempt must still be under way here, otherwise the Disconnect below would not interrupt
    // anything.
    ASSERT_NE(a.client->State(), ClientState::Disconnected);

    a.client->Disconnect();
    AdvanceGameTime(3 * RealTimeRetry::RetrySeconds);
    EXPECT_EQ(a.client->State(), ClientState::Disconnected);
    EXPECT_EQ(a.Logged("Retry connection"), 2);
    EXPECT_FALSE(a.retry->IsReconnecting());
}

struct MasterCase {
    const char* name;
    // These are peer indexes, while newMaster is an actor number. Actors count from 1 in joining
    // order, so index 1 is actor 2; with it inactive, the role passes to actor 3.
    std::vector<int> goneFirst;  // players that drop out, still rejoinable, before the master leaves
    std::int32_t newMaster;
    friend void PrintTo(const MasterCase& c, std::ostream* os) { *os << c.name; }
};

class MasterLeaves : public RoomPlayers, public ::testing::WithParamInterface<MasterCase> {};

TEST_P(MasterLeaves, TheLowestActiveActorTakesOverForEveryone) {
    const MatchSetup setup{.players = 4};
    for (int i = 0; i < 4; ++i) Joined(i, setup);
    ASSERT_EQ(peers[0]->client->CurrentRoom()->masterClientId, peers[0]->Actor());
    for (int i : GetParam().goneFirst) {
        Peer& gone = *peers[static_cast<std::size_t>(i)];
        const std::int32_t actor = gone.Actor();
        gone.client->Disconnect();
        // The default lifetime keeps the player listed, so GetPlayer can be dereferenced. The wait
        // makes sure the departure is known before the master leaves.
        ASSERT_TRUE(PumpUntil([&] { return peers[0]->client->CurrentRoom()->GetPlayer(actor)->isInactive; }));
    }
    peers[0]->client->Disconnect();

    std::vector<Peer*> staying;
    // Peers that dropped out earlier are no longer in a room and are passed over.
    for (std::size_t i = 1; i < peers.size(); ++i)
        if (peers[i]->client->InRoom()) staying.push_back(peers[i].get());
    ASSERT_EQ(staying.size(), 3 - GetParam().goneFirst.size());
    for (Peer* p : staying)
        ASSERT_TRUE(PumpUntil([&] { return p->client->CurrentRoom()->masterClientId == GetParam().newMaster; }))
            << p->LogText();
    // Waiting for later peers also stepped the earlier ones, so this confirms that their answer
    // has held.
    for (Peer* p : staying) EXPECT_EQ(p->client->CurrentRoom()->masterClientId, GetParam().newMaster);
}

INSTANTIATE_TEST_SUITE_P(Rooms, MasterLeaves,
                         ::testing::Values(MasterCase{"NextActor", {}, 2}, MasterCase{"SkipsAnInactiveActor", {1}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosting_test
