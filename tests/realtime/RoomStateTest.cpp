#include "realtime/RoomTestSupport.h"

namespace realtime {
namespace {

using testing_support::EventLog;
using testing_support::RoomTest;

RoomOptions WithLifetimes(std::int32_t playerTtl, std::int32_t emptyRoomTtl = 0) {
    RoomOptions o;
    o.playerTtl = playerTtl;
    o.emptyRoomTtl = emptyRoomTtl;
    return o;
}

class MasterHandOver : public RoomTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MasterHandOver, GoesToTheLowestActivePlayerAndEveryoneAgrees) {
    const bool drop = GetParam();
    const auto options = WithLifetimes(60000);
    Client& a = Joined("a", "room", options);
    Client& b = Joined("b", "room", options);
    Client& c = Joined("c", "room", options);
    ASSERT_TRUE(AllSee(3));
    std::vector<std::int32_t> switchedB, switchedC;
    auto subB = b.MasterClientSwitched.Add([&](std::int32_t m) { switchedB.push_back(m); });
    auto subC = c.MasterClientSwitched.Add([&](std::int32_t m) { switchedC.push_back(m); });

    auto depart = [&](Client& who) { drop ? who.Disconnect() : (void)who.LeaveRoom(); };
    depart(a);
    ASSERT_TRUE(PumpUntil([&] { return switchedB.size() == 1 && switchedC.size() == 1; }));
    EXPECT_EQ(b.CurrentRoom()->masterClientId, 2);
    EXPECT_EQ(c.CurrentRoom()->masterClientId, 2);

    depart(b);
    ASSERT_TRUE(PumpUntil([&] { return switchedC.size() == 2; }));
    EXPECT_EQ(switchedC, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(c.CurrentRoom()->masterClientId, 3);
}

INSTANTIATE_TEST_SUITE_P(LeaveOrDrop, MasterHandOver, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Drop" : "Leave"; });

TEST_F(RoomTest, PropertiesAreSeenBySetterAtOnceAndByOthersOnDelivery) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    std::vector<Table> roomChangesA, roomChangesB;
    std::vector<std::pair<std::int32_t, Table>> playerChangesB;
    auto s1 = a.RoomPropertiesChanged.Add([&](const Table& t) { roomChangesA.push_back(t); });
    auto s2 = b.RoomPropertiesChanged.Add([&](const Table& t) { roomChangesB.push_back(t); });
    auto s3 = b.PlayerPropertiesChanged.Add(
        [&](std::int32_t actor, const Table& t) { playerChangesB.emplace_back(actor, t); });

    ASSERT_TRUE(a.SetRoomProperties({{"randomSeed", Value(1234)}, {"seedSynchronized", Value(false)}}));
    ASSERT_TRUE(a.SetLocalPlayerProperties({{"Started", Value(true)}}));
    EXPECT_EQ(a.CurrentRoom()->properties.at("randomSeed"), Value(1234));
    EXPECT_EQ(a.LocalPlayer().properties.at("Started"), Value(true));
    EXPECT_EQ(a.CurrentRoom()->GetPlayer(1)->properties.at("Started"), Value(true));
    // b has not serviced since: its copy cannot have moved yet.
    EXPECT_TRUE(b.CurrentRoom()->properties.empty());

    ASSERT_TRUE(PumpUntil([&] { return !roomChangesB.empty() && !playerChangesB.empty(); }));
    EXPECT_EQ(b.CurrentRoom()->properties, a.CurrentRoom()->properties);
    EXPECT_EQ(b.CurrentRoom()->GetPlayer(1)->properties.at("Started"), Value(true));
    EXPECT_EQ(playerChangesB[0].first, 1);

    ASSERT_TRUE(a.SetRoomProperties({{"seedSynchronized", Value()}}));  // null removes
    EXPECT_FALSE(a.CurrentRoom()->properties.count("seedSynchronized"));
    ASSERT_TRUE(PumpUntil([&] { return roomChangesB.size() == 2; }));
    EXPECT_EQ(b.CurrentRoom()->properties, (Table{{"randomSeed", Value(1234)}}));
    EXPECT_TRUE(roomChangesA.empty());  // its own writes are no news to the setter

    Client& c = Joined("c");
    EXPECT_EQ(c.CurrentRoom()->properties, (Table{{"randomSeed", Value(1234)}}));
    EXPECT_EQ(c.CurrentRoom()->GetPlayer(1)->properties.at("Started"), Value(true));
}

TEST_F(RoomTest, ConcurrentWritesOfOneKeyEndTheSameEverywhere) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    for (int round = 0; round < 20; ++round) {
        // Both write before either services: the server picks an order, and both must follow it.
        // Appended, not "a" + text: g++ 12 at -O3 takes that for an overlapping copy.
        const auto turn = [round](char who) { return std::string(1, who).append(std::to_string(round)); };
        ASSERT_TRUE(a.SetRoomProperties({{"turn", Value(turn('a'))}}));
        ASSERT_TRUE(b.SetRoomProperties({{"turn", Value(turn('b'))}}));
        ASSERT_TRUE(a.RaiseEvent(1, Value(round)));
        ASSERT_TRUE(b.RaiseEvent(1, Value(round)));
        EventLog la(a), lb(b);
        ASSERT_TRUE(PumpUntil([&] { return !la.events.empty() && !lb.events.empty(); }));
        PumpFor(20);
        EXPECT_EQ(a.CurrentRoom()->properties.at("turn"), b.CurrentRoom()->properties.at("turn")) << "round " << round;
    }
}

TEST_F(RoomTest, SettersOwnNewerWriteIsNeverUndoneByItsEcho) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    ASSERT_TRUE(a.SetRoomProperties({{"step", Value(1)}}));
    ASSERT_TRUE(a.SetRoomProperties({{"step", Value(2)}}));
    ASSERT_TRUE(PumpUntil([&] {
        EXPECT_EQ(a.CurrentRoom()->properties.at("step"), Value(2));
        return b.CurrentRoom()->properties.count("step") && b.CurrentRoom()->properties.at("step") == Value(2);
    }));
}

TEST_F(RoomTest, OnlyOnesOwnPlayerPropertiesCanBeSet) {
    Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    testing_support::RawConnection raw(server->Port());
    raw.Hello("mallory");
    Message join{Op::JoinOrCreate, {{Key::RoomName, Value("room")}}};
    raw.SendMessage(join);
    ASSERT_TRUE(raw.ReadUntil(Op::RoomJoined));
    Message forge{Op::SetProperties,
                  {{Key::Target, Value(std::int32_t{1})}, {Key::Properties, Value(Table{{"score", Value(999)}})}}};
    raw.SendMessage(forge);
    auto reply = raw.ReadUntil(Op::Refused);
    ASSERT_TRUE(reply);
    EXPECT_EQ(static_cast<ErrorCode>(reply->Int(Key::Code)), ErrorCode::NotAllowed);
    // Still connected and heard: its own properties go through.
    raw.SendMessage(
        Message{Op::SetProperties,
                {{Key::Target, Value(std::int32_t{3})}, {Key::Properties, Value(Table{{"score", Value(5)}})}}});
    ASSERT_TRUE(PumpUntil([&] {
        const Player* p = b.CurrentRoom()->GetPlayer(3);
        return p && p->properties.count("score");
    }));
    EXPECT_FALSE(b.CurrentRoom()->GetPlayer(1)->properties.count("score"));
}

// A dropped player's road back, with the lifetime clock moved by the server's seam.
struct RejoinCase {
    const char* name;
    friend void PrintTo(const RejoinCase& c, std::ostream* os) { *os << c.name; }
    std::int64_t advanceMs;
    bool useJoinOrCreate;
    ErrorCode expected;
};

class RejoinAfterDrop : public RoomTest, public ::testing::WithParamInterface<RejoinCase> {};

TEST_P(RejoinAfterDrop, WithinTheLifetimeOnlyAndAsTheSameActor) {
    const auto& k = GetParam();
    const auto options = WithLifetimes(60000);
    Client& a = Joined("a", "room", options);
    Client& b = Joined("b", "room", options);
    ASSERT_TRUE(AllSee(2));
    ASSERT_TRUE(b.SetLocalPlayerProperties({{"Started", Value(true)}}));
    ASSERT_TRUE(PumpUntil([&] { return a.CurrentRoom()->GetPlayer(2)->properties.count("Started"); }));
    EventLog aLog(a);

    ASSERT_EQ(server->DropUser("b"), 1);
    ASSERT_TRUE(PumpUntil([&] { return b.State() == ClientState::Disconnected; }));
    EXPECT_EQ(b.LastDisconnectCause(), DisconnectCause::ConnectionLost);
    ASSERT_TRUE(PumpUntil([&] { return !aLog.Codes(EventCode::Leave).empty(); }));
    EXPECT_TRUE(a.CurrentRoom()->GetPlayer(2)->isInactive);
    EXPECT_EQ(a.CurrentRoom()->masterClientId, 1);

    server->AdvanceTime(std::chrono::milliseconds(k.advanceMs));
    ASSERT_TRUE(Connect(b));
    ErrorCode refused = ErrorCode::None;
    auto sub = b.RequestRefused.Add([&](Op, ErrorCode code, const std::string&) { refused = code; });
    ASSERT_TRUE(k.useJoinOrCreate ? b.JoinOrCreateRoom("room", options) : b.RejoinRoom("room"));
    ASSERT_TRUE(PumpUntil([&] { return b.InRoom() || refused != ErrorCode::None; }));

    EXPECT_EQ(refused, k.expected);
    if (k.expected == ErrorCode::None) {
        EXPECT_EQ(b.CurrentRoom()->name, "room");
        EXPECT_EQ(b.LocalPlayer().actorNumber, 2);
        EXPECT_EQ(b.LocalPlayer().properties.at("Started"), Value(true));
        ASSERT_TRUE(PumpUntil([&] { return !aLog.Codes(EventCode::Join).empty(); }));
        EXPECT_EQ(aLog.Codes(EventCode::Join)[0].sender, 2);
        EXPECT_FALSE(a.CurrentRoom()->GetPlayer(2)->isInactive);
        return;
    }
    // Gone for good: the others were told, and a fresh join gets a new number.
    EXPECT_EQ(b.State(), ClientState::ConnectedToMasterServer);
    ASSERT_TRUE(PumpUntil([&] { return a.CurrentRoom()->GetPlayer(2) == nullptr; }));
    ASSERT_TRUE(b.JoinOrCreateRoom("room", options));
    ASSERT_TRUE(PumpUntil([&] { return b.InRoom(); }));
    EXPECT_EQ(b.LocalPlayer().actorNumber, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RejoinAfterDrop,
                         ::testing::Values(RejoinCase{"AtOnce", 0, false, ErrorCode::None},
                                           RejoinCase{"JustBeforeTheEnd", 59999, false, ErrorCode::None},
                                           RejoinCase{"ByJoinOrCreate", 1000, true, ErrorCode::None},
                                           RejoinCase{"AfterTheLifetime", 60000, false, ErrorCode::PlayerNotFound}),
                         [](const auto& info) { return std::string(info.param.name); });

// The user is back over a new connection while the server still seats it over the old one (a
// client notices a lost network sooner than the server's idle time-out): the old connection ends
// as a drop would end it, and the new one plays on.
struct TakeOverCase {
    const char* name;
    friend void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }
    bool masterReturns;  // else the other player
    bool useJoinOrCreate;
    std::int32_t playerTtl;
    ErrorCode expected;
    std::int32_t actor;  // of the new connection
    std::int32_t master;
};

class TakeOver : public RoomTest, public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(TakeOver, OldConnectionEndsAsADropAndTheNewOneTakesTheSeat) {
    const auto& k = GetParam();
    const auto options = WithLifetimes(k.playerTtl);
    Client& a = Joined("a", "room", options);
    Client& b = Joined("b", "room", options);
    ASSERT_TRUE(AllSee(2));
    Client& old = k.masterReturns ? a : b;
    Client& stay = k.masterReturns ? b : a;
    const std::int32_t oldActor = old.LocalPlayer().actorNumber;
    RaiseOptions cached;
    cached.cache = true;
    ASSERT_TRUE(old.SetLocalPlayerProperties({{"Started", Value(true)}}));
    ASSERT_TRUE(old.RaiseEvent(8, Value("mine"), cached));
    ASSERT_TRUE(stay.RaiseEvent(7, Value("theirs"), cached));
    ASSERT_TRUE(ServerHandledAllFrom(old));
    ASSERT_TRUE(ServerHandledAllFrom(stay));
    EventLog stayLog(stay);

    Client& twin = MakeClient(old.UserId());
    EventLog twinLog(twin);
    ErrorCode refused = ErrorCode::None;
    auto sub = twin.RequestRefused.Add([&](Op, ErrorCode code, const std::string&) { refused = code; });
    ASSERT_TRUE(Connect(twin));
    ASSERT_TRUE(k.useJoinOrCreate ? twin.JoinOrCreateRoom("room", options) : twin.RejoinRoom("room"));
    ASSERT_TRUE(PumpUntil([&] { return twin.InRoom() || refused != ErrorCode::None; })) << serverLog.All();
    EXPECT_EQ(refused, k.expected);
    ASSERT_TRUE(PumpUntil([&] { return old.State() == ClientState::Disconnected; }));
    EXPECT_EQ(old.LastDisconnectCause(), DisconnectCause::ConnectionLost);

    if (k.expected != ErrorCode::None) {
        EXPECT_EQ(twin.State(), ClientState::ConnectedToMasterServer);
        ASSERT_TRUE(PumpUntil([&] { return stay.CurrentRoom()->GetPlayer(oldActor) == nullptr; }));
        return;
    }
    EXPECT_EQ(twin.LocalPlayer().actorNumber, k.actor);
    // A marker raised after the join: the others' news and the cache all came before it.
    ASSERT_TRUE(PumpUntil([&] { return !stayLog.Codes(EventCode::Join).empty(); }));
    RaiseOptions all;
    all.receivers = Receivers::All;
    ASSERT_TRUE(stay.RaiseEvent(MarkerCode, Value("marker"), all));
    ASSERT_TRUE(PumpUntil([&] { return !twinLog.Codes(MarkerCode).empty() && !stayLog.Codes(MarkerCode).empty(); }));

    const bool sameActor = k.actor == oldActor;
    const auto left = stayLog.Codes(EventCode::Leave);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].sender, oldActor);
    EXPECT_EQ(*left[0].Parameter(EventParam::Inactive), Value(sameActor));
    ASSERT_EQ(stayLog.Codes(EventCode::Join).size(), 1u);
    EXPECT_EQ(stayLog.Codes(EventCode::Join)[0].sender, k.actor);
    for (const Client* c : {&stay, &twin}) {
        const Room& room = *c->CurrentRoom();
        EXPECT_EQ(room.players.size(), 2u) << c->UserId();
        EXPECT_EQ(room.ActivePlayerCount(), 2) << c->UserId();
        EXPECT_EQ(room.masterClientId, k.master) << c->UserId();
        ASSERT_NE(room.GetPlayer(k.actor), nullptr) << c->UserId();
        EXPECT_EQ(room.GetPlayer(k.actor)->userId, old.UserId());
        EXPECT_EQ(room.GetPlayer(k.actor)->properties.count("Started"), sameActor ? 1u : 0u) << c->UserId();
    }
    EXPECT_EQ(twinLog.Codes(7).size(), 1u);
    EXPECT_EQ(twinLog.Codes(8).size(), sameActor ? 1u : 0u);
    ExpectRoomStillPlays(twin, stay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakeOver,
    ::testing::Values(TakeOverCase{"Rejoin", false, false, 60000, ErrorCode::None, 2, 1},
                      TakeOverCase{"JoinOrCreate", false, true, 60000, ErrorCode::None, 2, 1},
                      TakeOverCase{"MasterRejoinsAndTheRoleHasMoved", true, false, 60000, ErrorCode::None, 1, 2},
                      TakeOverCase{"KeptForTheRoomsLife", false, false, -1, ErrorCode::None, 2, 1},
                      // Without a lifetime a drop ends the seat: no way back, only a new seat.
                      TakeOverCase{"NoLifetimeRejoin", false, false, 0, ErrorCode::PlayerNotFound, 0, 1},
                      TakeOverCase{"NoLifetimeJoinOrCreate", false, true, 0, ErrorCode::None, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The room must not go away between the drop and the new seat, though nobody is active in it.
TEST_F(RoomTest, SolePlayerTakesOverItsSeatInARoomThatKeepsNobodyWaiting) {
    const auto options = WithLifetimes(-1);
    Client& old = Joined("a", "room", options);
    ASSERT_TRUE(old.SetRoomProperties({{"level", Value(4)}}));
    ASSERT_TRUE(ServerHandledAllFrom(old));
    Client& twin = MakeClient("a");
    ASSERT_TRUE(Connect(twin));
    ASSERT_TRUE(twin.RejoinRoom("room"));
    ASSERT_TRUE(PumpUntil([&] { return twin.InRoom() && old.State() == ClientState::Disconnected; }))
        << serverLog.All();
    EXPECT_EQ(twin.LocalPlayer().actorNumber, 1);
    EXPECT_EQ(twin.CurrentRoom()->masterClientId, 1);
    EXPECT_EQ(twin.CurrentRoom()->properties, (Table{{"level", Value(4)}}));
    EXPECT_EQ(twin.CurrentRoom()->players.size(), 1u);
}

// A room nobody is active in: kept for its empty-room lifetime and while a dropped player may
// still come back.
struct EmptyRoomCase {
    const char* name;
    friend void PrintTo(const EmptyRoomCase& c, std::ostream* os) { *os << c.name; }
    std::int32_t playerTtl;
    std::int32_t emptyRoomTtl;
    bool drop;  // else leave for good
    std::int64_t advanceMs;
    bool roomSurvives;
};

class EmptyRoom : public RoomTest, public ::testing::WithParamInterface<EmptyRoomCase> {};

TEST_P(EmptyRoom, LivesForItsLifetimes) {
    const auto& k = GetParam();
    const auto options = WithLifetimes(k.playerTtl, k.emptyRoomTtl);
    Client& a = Joined("a", "room", options);
    ASSERT_TRUE(a.SetRoomProperties({{"level", Value(4)}}));
    // The property must be on the server before the drop, however slowly this machine runs.
    ASSERT_TRUE(ServerHandledAllFrom(a));
    if (k.drop) {
        ASSERT_EQ(server->DropUser("a"), 1);
        ASSERT_TRUE(PumpUntil([&] { return a.State() == ClientState::Disconnected; }));
    } else {
        a.LeaveRoom();
        ASSERT_TRUE(PumpUntil([&] { return a.State() == ClientState::ConnectedToMasterServer; }));
    }
    server->AdvanceTime(std::chrono::milliseconds(k.advanceMs));

    Client& b = Joined("b", "room", options);
    if (k.roomSurvives) {
        EXPECT_EQ(b.CurrentRoom()->properties, (Table{{"level", Value(4)}}));
        EXPECT_EQ(b.LocalPlayer().actorNumber, 2);  // numbers are never handed out twice
        EXPECT_EQ(b.CurrentRoom()->masterClientId, 2);
    } else {
        EXPECT_TRUE(b.CurrentRoom()->properties.empty());
        EXPECT_EQ(b.LocalPlayer().actorNumber, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyRoom,
                         ::testing::Values(EmptyRoomCase{"LeftWithinEmptyLifetime", 0, 30000, false, 29999, true},
                                           EmptyRoomCase{"LeftAfterEmptyLifetime", 0, 30000, false, 30000, false},
                                           EmptyRoomCase{"LeftWithoutEmptyLifetime", 0, 0, false, 0, false},
                                           EmptyRoomCase{"DroppedPlayerHoldsIt", 60000, 0, true, 59999, true},
                                           EmptyRoomCase{"DroppedPlayerExpired", 60000, 0, true, 60000, false},
                                           EmptyRoomCase{"KeptForeverPlayerDoesNotHoldIt", -1, 1000, true, 1000,
                                                         false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace realtime
