/*
 * Checks who owns a networked view in a room and whose states get through, from both ends: real
 * clients and a hand-fed connection against a real Server, then a real Client against a scripted
 * peer. ViewLog keeps hand-overs and states in arrival order, so tests compare whole sequences.
 * Actor numbers follow the order of joining, which is why literals such as 1, 2 and 3 stand for a,
 * b and c. To show that something did not arrive, a test first waits for a later marker and only
 * then reads its logs. FakeRoomServer shares one thread with the client it talks to, so its waits
 * must keep servicing that client.
 */
#include "realtime/NetworkView.h"
#include "realtime/RoomTestSupport.h"

namespace realtime {
namespace {

using testing_support::EventLog;
using testing_support::RawConnection;
using testing_support::RoomTest;

// Both ids must stay above zero: the server answers view id 0 and negative ids with BadRequest.
constexpr std::int32_t Camera = 1;
constexpr std::int32_t Target = 2;

// Everything one client hears of the views, in order.
struct ViewLog {
    // The callbacks capture this, so a log must stay where it was built. It hears only what
    // arrives after construction, which lets tests count from zero once the setup is done.
    explicit ViewLog(Client& c)
        : owners(c.ViewOwnerChanged.Add([this](std::int32_t view, std::int32_t old, std::int32_t owner) {
              handOvers.push_back({view, old, owner});
          })),
          states(c.ViewStateReceived.Add([this](std::int32_t view, std::int32_t sender, const Value& v) {
              // The state is unwrapped without a check, so tests that attach a ViewLog have to
              // send int32 states.
              received.push_back({view, sender, *v.TryGet<std::int32_t>()});
          })) {}
    std::vector<std::array<std::int32_t, 3>> handOvers;  // view, old owner, new owner
    std::vector<std::array<std::int32_t, 3>> received;   // view, sender, state
    // Declared after the vectors, so the subscriptions are destroyed before the storage their
    // callbacks write to.
    engine::Subscription owners;
    engine::Subscription states;
};

// The view makes two hops, 1 to 2 by the master and 2 to 3 by its owner, and the logs of all three
// members must show the same two entries.
TEST_F(RoomTest, MasterHandsAViewOnAndEveryMemberSeesTheNewOwnerOnlyOnceTheServerAccepts) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    Client& c = Joined("c");
    ASSERT_TRUE(AllSee(3));
    for (auto& client : clients) {
        EXPECT_EQ(client->MasterClientActor(), 1);
        EXPECT_EQ(client->ViewOwner(Camera), 1);  // nobody was handed it: the master's
    }
    EXPECT_TRUE(a.IsMasterClient());
    EXPECT_FALSE(b.IsMasterClient());
    ViewLog la(a), lb(b), lc(c);

    ASSERT_TRUE(a.TransferViewOwnership(Camera, 2));
    // Nothing has serviced a since the ask, so it still reports the old owner; the change comes
    // with the server's announcement.
    EXPECT_EQ(a.ViewOwner(Camera), 1);  // the asker's word alone changes nothing
    ASSERT_TRUE(
        PumpUntil([&] { return la.handOvers.size() == 1 && lb.handOvers.size() == 1 && lc.handOvers.size() == 1; }));
    for (auto* log : {&la, &lb, &lc}) EXPECT_EQ(log->handOvers[0], (std::array<std::int32_t, 3>{Camera, 1, 2}));
    EXPECT_TRUE(b.IsViewMine(Camera));
    EXPECT_FALSE(a.IsViewMine(Camera));
    EXPECT_EQ(c.ViewOwner(Target), 1);  // other views stay with the master

    // Its owner hands it on without the master; a bystander may not, and asks nothing.
    ASSERT_TRUE(b.TransferViewOwnership(Camera, 3));
    // These three return false at once, without a trip to the server. The size checks below would
    // show a third entry had one of them led to a hand-over.
    EXPECT_FALSE(a.TransferViewOwnership(Camera, 99));  // no member
    EXPECT_FALSE(b.TransferViewOwnership(Target, 2));   // neither owner nor master
    EXPECT_FALSE(b.TransferViewOwnership(0, 2));        // no view id
    ASSERT_TRUE(PumpUntil([&] { return la.handOvers.size() == 2 && lc.handOvers.size() == 2; }));
    // The wait above leaves out b's log. Once b hears its own marker, the server has dealt with
    // all that b asked and b has received the hand-over sent before it.
    ASSERT_TRUE(ServerHandledAllFrom(b));
    // The marker only proves that b is up to date; these extra rounds give a and c time to receive
    // a stray hand-over before the sizes are checked.
    PumpFor(50);
    for (auto* log : {&la, &lb, &lc}) {
        ASSERT_EQ(log->handOvers.size(), 2u);
        EXPECT_EQ(log->handOvers[1], (std::array<std::int32_t, 3>{Camera, 2, 3}));
    }
    EXPECT_TRUE(c.IsViewMine(Camera));

    // A late joiner learns who holds what from the room answer.
    Client& d = Joined("d");
    EXPECT_EQ(d.ViewOwner(Camera), 3);
    // Target was not handed to anyone, so the late joiner also falls back to the master, actor 1.
    EXPECT_EQ(d.ViewOwner(Target), 1);
}

// One request sent word for word by actor 3. The name becomes the suffix of the test's name, so it
// may hold only letters, digits and underscores.
struct RawTransferCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case by name instead of as
    // raw bytes.
    friend void PrintTo(const RawTransferCase& c, std::ostream* os) { *os << c.name; }
    ByteTable params;
    ErrorCode expected;  // None: accepted
};

class RawTransfer : public RoomTest, public ::testing::WithParamInterface<RawTransferCase> {};

// The server is the authority: a member speaking the protocol by hand gets no further than the
// client would let it.
TEST_P(RawTransfer, OnlyTheOwnerOrMasterHandsAViewToAMember) {
    // Shared setup for the cases: a is master and actor 1, b is actor 2 and the raw connection
    // actor 3. The accepted cases return early; the rest go on to prove that a refusal changed
    // nothing.
    const auto& k = GetParam();
    Client& a = Joined("a");
    Client& b = Joined("b");
    RawConnection raw(server->Port());
    ASSERT_EQ(raw.Join("mallory"), 3);
    ASSERT_TRUE(AllSee(3));
    // Actor 3 owns view 5 (handed by the master), the master keeps view 1.
    ASSERT_TRUE(a.TransferViewOwnership(5, 3));
    ASSERT_TRUE(PumpUntil([&] { return b.ViewOwner(5) == 3; }));
    // Takes the setup's own announcement off the raw stream. Left there, it would be mistaken
    // below for the answer to the request under test.
    ASSERT_TRUE(raw.ReadUntil(Op::ViewOwnerChanged));
    ViewLog la(a), lb(b);

    raw.SendMessage(Message{Op::TransferView, k.params});
    if (k.expected == ErrorCode::None) {
        // An accepted request is announced to the asker as well. That holds even for
        // OwnViewToItself: view 5 goes from 3 to 3, yet both logs still get an entry.
        auto told = raw.ReadUntil(Op::ViewOwnerChanged);
        ASSERT_TRUE(told);
        EXPECT_EQ(told->Int(Key::Sender), 3);
        ASSERT_TRUE(PumpUntil([&] { return la.handOvers.size() == 1 && lb.handOvers.size() == 1; }));
        // Compared with what the raw member was told rather than with the request, so the three
        // members must agree with one another.
        EXPECT_EQ(a.ViewOwner(5), told->Int(Key::Owner));
        EXPECT_EQ(b.ViewOwner(5), told->Int(Key::Owner));
        return;
    }
    auto reply = raw.ReadUntil(Op::Refused);
    ASSERT_TRUE(reply);
    // The refusal names the refused operation as a byte, while the error code is read as an Int.
    EXPECT_EQ(static_cast<Op>(*reply->Get<std::uint8_t>(Key::Request)), Op::TransferView);
    EXPECT_EQ(static_cast<ErrorCode>(reply->Int(Key::Code)), k.expected) << reply->Text(Key::Message);
    // The refusal has been read already, so the server is done with the request. A hand-over
    // caused by it would have been sent ahead of this marker.
    ASSERT_TRUE(ServerHandledAllFrom(a));
    PumpFor(50);
    EXPECT_TRUE(la.handOvers.empty());
    EXPECT_TRUE(lb.handOvers.empty());
    // Neither view has moved: 1 is still the master's and 5 still belongs to the raw member.
    EXPECT_EQ(b.ViewOwner(1), 1);
    EXPECT_EQ(b.ViewOwner(5), 3);
    ExpectRoomStillPlays(a, b);
}

// Takes Values rather than integers so that a case can carry the wrong type: Transfer(5, 2) holds
// an int32 view id, Transfer(std::uint8_t{5}, 2) a byte.
ByteTable Transfer(Value view, Value owner) { return {{Key::ViewId, std::move(view)}, {Key::Owner, std::move(owner)}}; }

// The expected codes tell three kinds of refusal apart. A bad view id or a missing owner is
// BadRequest, a well-formed owner number that no member has is PlayerNotFound, 0 included, and a
// valid request for view 1, which the master holds, is NotAllowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawTransfer,
    ::testing::Values(RawTransferCase{"OwnViewToOther", Transfer(5, 2), ErrorCode::None},
                      RawTransferCase{"OwnViewToItself", Transfer(5, 3), ErrorCode::None},
                      RawTransferCase{"MastersView", Transfer(1, 3), ErrorCode::NotAllowed},
                      RawTransferCase{"OwnViewToNoMember", Transfer(5, 99), ErrorCode::PlayerNotFound},
                      RawTransferCase{"OwnViewToActorZero", Transfer(5, 0), ErrorCode::PlayerNotFound},
                      RawTransferCase{"ViewIdZero", Transfer(0, 2), ErrorCode::BadRequest},
                      RawTransferCase{"ViewIdNegative", Transfer(-5, 2), ErrorCode::BadRequest},
                      RawTransferCase{"ViewIdPastTheRange", Transfer(MaxViewId + 1, 2), ErrorCode::BadRequest},
                      RawTransferCase{"ViewIdOfAnotherType", Transfer(std::uint8_t{5}, 2), ErrorCode::BadRequest},
                      RawTransferCase{"NoOwner", ByteTable{{Key::ViewId, Value(5)}}, ErrorCode::BadRequest}),
    [](const auto& info) { return std::string(info.param.name); });

// Ownership is judged when the server handles a state, not when the sender sent it. The values
// tell the states apart: 666 and 667 come from non-owners, 1 is sent before the hand-over, 2 after
// it and 3 by the new owner.
TEST_F(RoomTest, StatesFromAnyoneButTheOwnerAreDroppedAtTheServerAcrossAHandOver) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    RawConnection raw(server->Port());
    ASSERT_EQ(raw.Join("mallory"), 3);
    ASSERT_TRUE(AllSee(3));
    ViewLog la(a), lb(b);

    // A member streaming a view it does not own reaches nobody.
    raw.SendMessage(Message{Op::SyncView, {{Key::ViewId, Value(Camera)}, {Key::Content, Value(666)}}});
    // The pong can only follow once the server has handled the state sent just before on the same
    // connection. Without this wait, the state could still be under way when the view changes
    // hands.
    raw.SendMessage(Message{Op::Ping, {}});
    ASSERT_TRUE(raw.ReadUntil(Op::Pong));               // handled by now
    EXPECT_FALSE(b.SendViewState(Camera, Value(667)));  // the client will not even send it
    // The master streams, hands the view to b and streams on before it hears back: what it
    // sent after the hand-over is dropped, what it sent before arrives first.
    ASSERT_TRUE(a.SendViewState(Camera, Value(1)));
    ASSERT_TRUE(a.TransferViewOwnership(Camera, 2));
    // The client accepts this because a has not been serviced since the transfer and still takes
    // itself for the owner. The server, which has handled the transfer by then, drops it.
    ASSERT_TRUE(a.SendViewState(Camera, Value(2)));
    // b has to learn of the hand-over first; until then its client would refuse the next send, as
    // it did with 667.
    ASSERT_TRUE(PumpUntil([&] { return b.IsViewMine(Camera); }));
    ASSERT_TRUE(b.SendViewState(Camera, Value(3), true));
    ASSERT_TRUE(PumpUntil([&] { return !la.received.empty(); }));
    ASSERT_TRUE(ServerHandledAllFrom(a));
    PumpFor(50);

    // b hears the master's first state but neither the late 2 nor its own 3; a hears only b's 3.
    EXPECT_EQ(lb.received, (std::vector<std::array<std::int32_t, 3>>{{Camera, 1, 1}}));
    EXPECT_EQ(la.received, (std::vector<std::array<std::int32_t, 3>>{{Camera, 2, 3}}));
    // The two are 666 from the raw member and the master's late 2. The 667 did not leave b's
    // client, so the server has nothing to count for it.
    EXPECT_EQ(server->Stats().droppedViewStates, 2u);
    // The raw member got the master's first state and b's, and nothing else, by the marker.
    std::vector<std::int32_t> rawGot;
    // The raw member was not read since its pong, so its whole backlog is still to come. The
    // marker raised to all by ServerHandledAllFrom ends the loop, and states found before it are
    // collected.
    for (;;) {
        auto m = raw.Read();
        ASSERT_TRUE(m);
        if (m->op == Op::Event && m->Get<std::uint8_t>(Key::EventCode) &&
            *m->Get<std::uint8_t>(Key::EventCode) == MarkerCode)
            break;
        if (m->op == Op::ViewSynced) rawGot.push_back(*m->Find(Key::Content)->TryGet<std::int32_t>());
    }
    EXPECT_EQ(rawGot, (std::vector<std::int32_t>{1, 3}));
}

// The match restores its turn state from room properties when an event that follows them
// arrives: every member must see one sender's writes, events and view states in its order.
TEST_F(RoomTest, OneSendersUpdatesEventsAndViewStatesArriveInTheOrderSent) {
    // Four kinds of update are woven together for 100 rounds, and both receivers must log the same
    // 400 lines. Round 7, for example, gives "room 7", "event 7 at room 7", "player 1 7" and "view
    // 7".
    Client& a = Joined("a");
    Client& b = Joined("b");
    Client& c = Joined("c");
    ASSERT_TRUE(AllSee(3));
    struct Heard {
        std::vector<std::string> what;
        std::vector<engine::Subscription> subs;
    };
    // The callbacks hold references to these elements, so the array must not move or go away while
    // the subscriptions live.
    Heard heard[2];
    Client* receivers[2] = {&b, &c};
    for (int r = 0; r < 2; ++r) {
        Client& rc = *receivers[r];
        auto& h = heard[r];
        auto number = [](const Value& v) { return std::to_string(*v.TryGet<std::int32_t>()); };
        h.subs.push_back(rc.RoomPropertiesChanged.Add(
            [&h, number](const Table& t) { h.what.push_back("room " + number(t.at("round"))); }));
        h.subs.push_back(rc.PlayerPropertiesChanged.Add([&h, number](std::int32_t actor, const Table& t) {
            h.what.push_back("player " + std::to_string(actor) + " " + number(t.at("ready")));
        }));
        // The line takes the round from the room's current properties, not from the event. It
        // matches only if the property change sent before the event has already been applied.
        h.subs.push_back(rc.EventReceived.Add([&h, &rc, number](const EventData& e) {
            if (e.code != 3) return;
            // What the room holds when the event arrives.
            h.what.push_back("event " + number(*e.Content()) + " at room " +
                             number(rc.CurrentRoom()->properties.at("round")));
        }));
        h.subs.push_back(rc.ViewStateReceived.Add(
            [&h, number](std::int32_t, std::int32_t, const Value& v) { h.what.push_back("view " + number(v)); }));
    }
    constexpr int Rounds = 100;
    std::vector<std::string> expected;
    // Nothing is pumped inside the loop, so the receivers get no turn between the kinds or the
    // rounds.
    for (int i = 0; i < Rounds; ++i) {
        ASSERT_TRUE(a.SetRoomProperties({{"round", Value(i)}}));
        ASSERT_TRUE(a.RaiseEvent(3, Value(i)));
        ASSERT_TRUE(a.SetLocalPlayerProperties({{"ready", Value(i)}}));
        ASSERT_TRUE(a.SendViewState(Camera, Value(i), true));
        const auto n = std::to_string(i);
        expected.insert(expected.end(), {"room " + n, "event " + n + " at room " + n, "player 1 " + n, "view " + n});
    }
    // Waiting for at least the expected size lets a duplicated line end the wait and fail the
    // comparison below, rather than running into the timeout.
    ASSERT_TRUE(
        PumpUntil([&] { return heard[0].what.size() >= expected.size() && heard[1].what.size() >= expected.size(); }));
    EXPECT_EQ(heard[0].what, expected);
    EXPECT_EQ(heard[1].what, expected);
}

// Ownership is watched from c, who stays in the room throughout: camera is handed to b, target is
// not handed to anyone. The two change lists at the end cover the whole story.
TEST_F(RoomTest, AViewFollowsTheMasterUntilHandedOnAndFallsBackWhenItsOwnerLeaves) {
    RoomOptions options;
    // With this set, a dropped player stays in the room as inactive, which the rejoin below
    // depends on.
    options.playerTtl = 60000;
    Client& a = Joined("a", "room", options);
    Client& b = Joined("b", "room", options);
    Client& c = Joined("c", "room", options);
    ASSERT_TRUE(AllSee(3));
    NetworkView camera(c, Camera), target(c, Target);
    std::vector<std::pair<std::int32_t, std::int32_t>> cameraOwners, targetOwners;
    auto s1 = camera.OwnerChanged.Add([&](std::int32_t o, std::int32_t n) { cameraOwners.emplace_back(o, n); });
    auto s2 = target.OwnerChanged.Add([&](std::int32_t o, std::int32_t n) { targetOwners.emplace_back(o, n); });
    std::vector<std::int32_t> targetStates;
    auto s3 = target.StateReceived.Add(
        [&](std::int32_t, const Value& v) { targetStates.push_back(*v.TryGet<std::int32_t>()); });
    EXPECT_EQ(camera.Owner(), 1);

    ASSERT_TRUE(a.TransferViewOwnership(Camera, 2));
    ASSERT_TRUE(PumpUntil([&] { return camera.Owner() == 2; }));

    // A dropped owner keeps its view, and finds it again when it rejoins.
    ASSERT_EQ(server->DropUser("b"), 1);
    ASSERT_TRUE(PumpUntil([&] { return b.State() == ClientState::Disconnected; }));
    // Waits until c sees actor 2 marked inactive; checked any earlier, the owner could still be 2
    // merely because the drop had not reached c.
    ASSERT_TRUE(PumpUntil([&] { return c.CurrentRoom()->GetPlayer(2)->isInactive; }));
    EXPECT_EQ(camera.Owner(), 2);
    ASSERT_TRUE(Connect(b));
    ASSERT_TRUE(b.RejoinRoom("room"));
    ASSERT_TRUE(PumpUntil([&] { return b.InRoom(); }));
    // b is the owner again without a new hand-over, and the final list accordingly has no entry
    // for the drop or the rejoin.
    EXPECT_TRUE(b.IsViewMine(Camera));

    // Gone for good: back to the master, everywhere.
    ASSERT_TRUE(b.LeaveRoom());
    // Leaving on purpose gives up the seat, unlike the drop above, so the view falls back to actor
    // 1 on both remaining clients.
    ASSERT_TRUE(PumpUntil([&] { return camera.Owner() == 1 && a.ViewOwner(Camera) == 1; }));

    // The master leaves: the new master takes every view it holds.
    ASSERT_TRUE(a.LeaveRoom());
    // c is the last member left and becomes master, so both views now follow it.
    ASSERT_TRUE(PumpUntil([&] { return c.IsMasterClient(); }));
    EXPECT_TRUE(camera.IsMine());
    EXPECT_TRUE(target.IsMine());
    EXPECT_EQ(cameraOwners, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 2}, {2, 1}, {1, 3}}));
    // Target changes owner without any transfer: a view nobody was handed reports a change of
    // master as a change of owner, here from 1 to 3.
    EXPECT_EQ(targetOwners, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 3}}));
    EXPECT_TRUE(target.Send(Value(1)));
    ASSERT_TRUE(ServerHandledAllFrom(c));
    EXPECT_TRUE(targetStates.empty());  // its own states are not echoed
}

// Starts from the base options so that the log sink and the manual clock stay in place; the test
// reads serverLog.
class ViewBudget : public RoomTest {
protected:
    ServerOptions Options() override {
        auto o = RoomTest::Options();
        o.maxViewsPerRoom = 2;
        return o;
    }
};

// With a budget of 2, views 1 and 2 fill it, view 3 is refused, and handing on view 1 again still
// passes.
TEST_F(ViewBudget, HandedViewsStopAtTheBudgetAndAreFreedWithTheirOwner) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    std::vector<ErrorCode> refused;
    // The calls below return true even for the view over the budget, because the client only asks.
    // The server's refusal comes later, through this event.
    auto sub = a.RequestRefused.Add([&](Op op, ErrorCode code, const std::string&) {
        if (op == Op::TransferView) refused.push_back(code);
    });
    ASSERT_TRUE(a.TransferViewOwnership(1, 2));
    ASSERT_TRUE(a.TransferViewOwnership(2, 2));
    ASSERT_TRUE(a.TransferViewOwnership(3, 2));
    ASSERT_TRUE(a.TransferViewOwnership(1, 1));  // one already handed out costs nothing more
    ASSERT_TRUE(ServerHandledAllFrom(a));
    EXPECT_EQ(refused, std::vector<ErrorCode>{ErrorCode::OverBudget});
    // The refused view stays with the master, while view 1 is back at actor 1 through the accepted
    // transfer.
    EXPECT_EQ(b.ViewOwner(3), 1);
    EXPECT_EQ(b.ViewOwner(1), 1);
    EXPECT_TRUE(serverLog.Contains("has handed out 2 views already"));

    // This gives back view 2, which b still held, and so makes room for view 3 under the budget.
    ASSERT_TRUE(b.LeaveRoom());
    ASSERT_TRUE(AllSee(1));
    ASSERT_TRUE(a.TransferViewOwnership(3, 1));
    ASSERT_TRUE(ServerHandledAllFrom(a));
    // Still the one refusal from before, so the transfer of view 3 went through this time.
    EXPECT_EQ(refused.size(), 1u);
}

// A hand-driven server for speaking bad protocol at the client.
class FakeRoomServer {
public:
    // Port 0 lets the system pick a free port, which Address reads back. The acceptor listens from
    // here on, so a client can start connecting before Accept is called.
    FakeRoomServer() : _acceptor(_io, {asio::ip::make_address("127.0.0.1"), 0}), _socket(_io) {
        // Client and server run on the same thread: an accept that blocked would keep the client
        // from being serviced and from ever connecting.
        _acceptor.non_blocking(true);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()); }

    // Each waits for the network while servicing the client.
    bool Accept(Client& client) {
        for (int i = 0; i < Patience; ++i) {
            client.Service();
            asio::error_code ec;
            _acceptor.accept(_socket, ec);
            if (!ec) {
                // The accepted socket needs its own switch to non-blocking, or ReadAny would block
                // inside read_some.
                _socket.non_blocking(true);
                return true;
            }
            // These two only mean that nobody has connected yet; any other error ends the wait as
            // a failure.
            if (ec != asio::error::would_block && ec != asio::error::try_again) {
                ADD_FAILURE() << "accept: " << ec.message();
                return false;
            }
            std::this_thread::yield();
        }
        return false;
    }
    // The next message but pings.
    std::optional<Message> Read(Client& client) {
        for (;;) {
            auto m = ReadAny(client);
            // An empty result is passed on as well, so a closed connection ends the loop.
            if (!m || m->op != Op::Ping) return m;
        }
    }
    std::optional<Message> ReadAny(Client& client) {
        for (int i = 0; i < Patience; ++i) {
            Message m;
            std::string error;
            // Buffered frames come first, since one read may bring several. The socket is asked
            // only when the reader needs more bytes. An empty result can mean a broken frame, a
            // closed connection or patience run out.
            const auto r = _reader.Next(m, error);
            if (r == FrameReader::Result::Frame) return m;
            if (r != FrameReader::Result::NeedMore) return std::nullopt;
            std::uint8_t buffer[4096];
            asio::error_code ec;
            const std::size_t n = _socket.read_some(asio::buffer(buffer), ec);
            if (!ec) {
                _reader.Append(buffer, n);
                continue;
            }
            if (ec != asio::error::would_block && ec != asio::error::try_again) return std::nullopt;
            // The client gets its turn only when there is nothing to read, as it may have to be
            // serviced before it sends more.
            client.Service();
            std::this_thread::yield();
        }
        return std::nullopt;
    }
    void Send(const Message& m) {
        const auto frame = EncodeFrame(m);
        asio::error_code ec;
        asio::write(_socket, asio::buffer(frame), ec);
    }
    static Value PlayerRecord(std::int32_t actor) {
        Player p;
        p.actorNumber = actor;
        p.userId = "u" + std::to_string(actor);
        return PlayerToValue(p);
    }
    // Welcomes the client and seats it as actor 2 beside actor 1, with `extra` in the answer.
    bool Seat(Client& client, std::int32_t master, ByteTable extra = {}) {
        // The steps must keep the protocol's order: connect, hello, welcome, join request, room
        // answer. The client asks to join only after it has handled the welcome.
        client.SetMasterServerAddress(Address());
        if (!client.ConnectToMasterServer() || !Accept(client)) return false;
        auto hello = Read(client);
        if (!hello || hello->op != Op::Hello) {
            ADD_FAILURE() << "no hello";
            return false;
        }
        Send(Message{Op::Welcome, {{Key::UserId, Value("u2")}}});
        for (int i = 0; i < Patience && client.State() != ClientState::ConnectedToMasterServer; ++i) client.Service();
        if (!client.JoinOrCreateRoom("room", {})) {
            ADD_FAILURE() << "join not asked: " << ToString(client.State());
            return false;
        }
        auto join = Read(client);
        if (!join || join->op != Op::JoinOrCreate) {
            ADD_FAILURE() << "no join";
            return false;
        }
        // The extra parameters go in first and the fixed ones are written over them, so a caller
        // can add keys such as Views but cannot replace the seat or the master through them.
        Message joined{Op::RoomJoined, std::move(extra)};
        joined.params[Key::RoomName] = std::string("room");
        joined.params[Key::ActorNumber] = 2;
        joined.params[Key::MasterActor] = master;
        joined.params[Key::Players] = Array{PlayerRecord(1), PlayerRecord(2)};
        Send(joined);
        // Ends when the client leaves Joining in either direction. True therefore means that the
        // answer was handled, not that it was accepted; callers check the state themselves.
        for (int i = 0; i < Patience && client.State() == ClientState::Joining; ++i) client.Service();
        return true;
    }

    // Counts polling rounds, not time, so how long a wait lasts depends on the machine.
    static constexpr int Patience = 1'000'000;

private:
    asio::io_context _io;
    asio::ip::tcp::acceptor _acceptor;
    asio::ip::tcp::socket _socket;
    FrameReader _reader{DefaultMaxFrameSize};
};

// The view is a Value so that a test can send an id of the wrong type.
Message Synced(Value view, std::int32_t sender, std::int32_t state) {
    return Message{Op::ViewSynced,
                   {{Key::ViewId, std::move(view)}, {Key::Sender, Value(sender)}, {Key::Content, Value(state)}}};
}
Message HandedOver(std::int32_t view, std::int32_t owner, std::int32_t asker) {
    return Message{Op::ViewOwnerChanged,
                   {{Key::ViewId, Value(view)}, {Key::Owner, Value(owner)}, {Key::Sender, Value(asker)}}};
}

// The client does not take the server's word for what a room could not have done.
TEST(ClientViewChecks, FramesNoRoomCouldSendAreDroppedAndTheClientPlaysOn) {
    testing_support::LogCapture log;
    FakeRoomServer fake;
    Client client;
    client.SetAppId("velmora-test");
    client.SetUserId("u2");
    client.SetLogSink(log.Sink());
    // Views in the answer: 9 is ours; view 0, an unknown owner and an odd tail are not views.
    ASSERT_TRUE(fake.Seat(client, 1, {{Key::Views, Value(IntArray{9, 2, 0, 1, 5, 7, 6})}}));
    ASSERT_TRUE(client.InRoom()) << log.All();
    EXPECT_EQ(client.CurrentRoom()->viewOwners, (std::map<std::int32_t, std::int32_t>{{9, 2}}));
    ViewLog heard(client);
    std::vector<std::int32_t> masters;
    auto sub = client.MasterClientSwitched.Add([&](std::int32_t m) { masters.push_back(m); });
    EventLog events(client);

    fake.Send(Synced(3, 1, 10));                       // the master's view from the master: kept
    fake.Send(Synced(9, 1, 11));                       // ours, from someone else
    fake.Send(Synced(0, 1, 12));                       // no view id
    fake.Send(Synced(Value(std::uint8_t{3}), 1, 13));  // a view id of another type
    fake.Send(Synced(3, 7, 14));                       // from no member
    fake.Send(HandedOver(3, 7, 1));                    // to no member
    fake.Send(HandedOver(3, 2, 5));                    // asked by no member
    fake.Send(HandedOver(-1, 2, 1));                   // no view id
    fake.Send(Message{Op::MasterChanged, {{Key::MasterActor, Value(42)}}});
    fake.Send(HandedOver(3, 2, 1));  // the master hands view 3 to us: kept
    fake.Send(Synced(3, 1, 15));     // the former owner's late state
    // Serves as the marker: frames on one connection are handled in order, so once this event is
    // heard, the frames above have been dealt with.
    fake.Send(Message{Op::Event, {{Key::EventCode, Value(std::uint8_t{9})}, {Key::Sender, Value(1)}}});
    for (int i = 0; i < FakeRoomServer::Patience && events.Codes(9).empty(); ++i) client.Service();
    ASSERT_EQ(events.Codes(9).size(), 1u) << log.All();

    EXPECT_EQ(heard.received, (std::vector<std::array<std::int32_t, 3>>{{3, 1, 10}}));
    EXPECT_EQ(heard.handOvers, (std::vector<std::array<std::int32_t, 3>>{{3, 1, 2}}));
    // Those carrying 11, 12, 13, 14 and 15. The last is dropped because view 3 had become ours one
    // frame earlier; the refused hand-overs are not counted here.
    EXPECT_EQ(client.DroppedViewStates(), 5u);
    EXPECT_TRUE(masters.empty());
    EXPECT_EQ(client.MasterClientActor(), 1);
    EXPECT_TRUE(client.IsViewMine(3));
    EXPECT_TRUE(client.InRoom());
    EXPECT_TRUE(log.Contains("master change to actor 42, no member, ignored"));
}

// The answer seats actors 1 and 2 but names 5 as master. Unlike the single bad frames above, which
// are skipped, this leaves the client without a usable room, so it disconnects.
TEST(ClientViewChecks, ARoomAnswerWhoseMasterIsNoMemberEndsTheConnection) {
    testing_support::LogCapture log;
    FakeRoomServer fake;
    Client client;
    client.SetAppId("velmora-test");
    client.SetUserId("u2");
    client.SetLogSink(log.Sink());
    // Seat succeeds although the client turns the answer down, because leaving Joining is all it
    // waits for.
    ASSERT_TRUE(fake.Seat(client, 5));
    EXPECT_EQ(client.State(), ClientState::Disconnected);
    EXPECT_EQ(client.LastDisconnectCause(), DisconnectCause::ProtocolError);
    EXPECT_NE(client.LastDisconnectMessage().find("no member, as master"), std::string::npos);
}

}  // namespace
}  // namespace realtime
