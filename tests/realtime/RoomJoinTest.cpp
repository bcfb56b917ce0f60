#include "realtime/RoomTestSupport.h"

#include "engine/Device.h"

namespace realtime {
namespace {

using testing_support::EventLog;
using testing_support::RawConnection;
using testing_support::RoomTest;

class RoomJoin : public RoomTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoomJoin, ClientsMeetInOneRoomByName) {
    const int count = GetParam();
    for (int i = 1; i <= count; ++i) Joined("user" + std::to_string(i));
    ASSERT_TRUE(AllSee(count));
    for (int i = 0; i < count; ++i) {
        const Client& c = *clients[static_cast<std::size_t>(i)];
        const Room& room = *c.CurrentRoom();
        EXPECT_EQ(room.name, "room");
        EXPECT_EQ(c.LocalPlayer().actorNumber, i + 1);
        EXPECT_TRUE(c.LocalPlayer().isLocal);
        EXPECT_EQ(room.masterClientId, 1);
        for (int a = 1; a <= count; ++a) {
            const Player* p = room.GetPlayer(a);
            ASSERT_NE(p, nullptr) << "client " << i << " misses actor " << a;
            EXPECT_EQ(p->userId, "user" + std::to_string(a));
            EXPECT_EQ(p->nickName, "user" + std::to_string(a) + " nick");
            EXPECT_FALSE(p->isInactive);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TwoAndThree, RoomJoin, ::testing::Values(2, 3));

TEST_F(RoomTest, FullRoomRefusesTheNextPlayerAndKeepsItConnected) {
    RoomOptions options;
    options.maxPlayers = 2;
    Joined("a", "room", options);
    Joined("b", "room", options);
    Client& c = MakeClient("c");
    ASSERT_TRUE(Connect(c));
    std::vector<ErrorCode> refusals;
    auto sub = c.RequestRefused.Add([&](Op op, ErrorCode code, const std::string& text) {
        EXPECT_EQ(op, Op::JoinOrCreate);
        EXPECT_NE(text.find("is full (2 players)"), std::string::npos) << text;
        refusals.push_back(code);
    });
    ASSERT_TRUE(c.JoinOrCreateRoom("room", options));
    ASSERT_TRUE(PumpUntil([&] { return !refusals.empty(); }));
    EXPECT_EQ(refusals, std::vector<ErrorCode>{ErrorCode::RoomFull});
    EXPECT_EQ(c.State(), ClientState::ConnectedToMasterServer);
    EXPECT_TRUE(c.JoinOrCreateRoom("elsewhere", options));  // still usable
    EXPECT_TRUE(PumpUntil([&] { return c.InRoom(); }));
}

TEST_F(RoomTest, ClosedRoomRefusesNewcomers) {
    RoomOptions options;
    options.isOpen = false;
    Joined("a", "room", options);
    Client& b = MakeClient("b");
    ASSERT_TRUE(Connect(b));
    ErrorCode got = ErrorCode::None;
    auto sub = b.RequestRefused.Add([&](Op, ErrorCode code, const std::string&) { got = code; });
    b.JoinOrCreateRoom("room", {});
    ASSERT_TRUE(PumpUntil([&] { return got != ErrorCode::None; }));
    EXPECT_EQ(got, ErrorCode::RoomClosed);
}

TEST_F(RoomTest, StatesRunFromConnectThroughLobbyToRoomAndBack) {
    Client& c = MakeClient("a");
    std::vector<std::pair<ClientState, ClientState>> seen;
    auto sub = c.StateChanged.Add([&](ClientState from, ClientState to) { seen.emplace_back(from, to); });
    ASSERT_TRUE(Connect(c));
    ASSERT_TRUE(c.JoinLobby());
    ASSERT_TRUE(PumpUntil([&] { return c.InLobby(); }));
    ASSERT_TRUE(c.JoinOrCreateRoom("room", {}));
    ASSERT_TRUE(PumpUntil([&] { return c.InRoom(); }));
    ASSERT_TRUE(c.LeaveRoom());
    ASSERT_TRUE(PumpUntil([&] { return c.InLobby(); }));
    EXPECT_EQ(c.CurrentRoom(), nullptr);
    c.Disconnect();
    using S = ClientState;
    const std::vector<std::pair<S, S>> expected = {
        {S::Disconnected, S::ConnectingToMasterServer},
        {S::ConnectingToMasterServer, S::ConnectedToMasterServer},
        {S::ConnectedToMasterServer, S::JoiningLobby},
        {S::JoiningLobby, S::JoinedLobby},
        {S::JoinedLobby, S::Joining},
        {S::Joining, S::Joined},
        {S::Joined, S::Leaving},
        {S::Leaving, S::JoinedLobby},
        {S::JoinedLobby, S::Disconnecting},
        {S::Disconnecting, S::Disconnected},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(c.LastDisconnectCause(), DisconnectCause::ClientDisconnect);
}

TEST_F(RoomTest, RegionResolvesThroughTheNameServer) {
    Client& c = MakeClient("a");
    c.SetMasterServerAddress("");
    c.SetNameServerAddress(server->Address());
    std::vector<ClientState> seen;
    auto sub = c.StateChanged.Add([&](ClientState, ClientState to) { seen.push_back(to); });
    ASSERT_TRUE(c.ConnectToRegionMaster("eu"));
    ASSERT_TRUE(PumpUntil([&] { return c.State() == ClientState::ConnectedToMasterServer; })) << clientLog.All();
    const std::vector<ClientState> expected = {ClientState::ConnectingToNameServer, ClientState::ConnectedToNameServer,
                                               ClientState::ConnectingToMasterServer,
                                               ClientState::ConnectedToMasterServer};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(c.MasterServerAddress(), server->Address());
}

TEST_F(RoomTest, ConnectWithoutUsableAddressFailsAtOnce) {
    struct Case {
        const char* name;
        std::function<bool(Client&)> connect;
    };
    const Case cases[] = {
        {"no master address",
         [](Client& c) {
             c.SetMasterServerAddress("");
             return c.ConnectToMasterServer();
         }},
        {"bad master address",
         [](Client& c) {
             c.SetMasterServerAddress("nowhere");
             return c.ConnectToMasterServer();
         }},
        {"no name server", [](Client& c) { return c.ConnectToRegionMaster("eu"); }},
        {"UDP transport",
         [](Client& c) {
             c.SetTransport(TransportProtocol::Udp);
             return c.ConnectToMasterServer();
         }},
    };
    for (const auto& k : cases) {
        Client c;
        c.SetLogSink(clientLog.Sink());
        c.SetMasterServerAddress(server->Address());
        EXPECT_FALSE(k.connect(c)) << k.name;
        EXPECT_EQ(c.State(), ClientState::Disconnected) << k.name;
    }
}

TEST_F(RoomTest, UnreachableServerEndsInConnectFailed) {
    std::uint16_t freePort = 0;
    {
        asio::io_context io;
        asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
        freePort = probe.local_endpoint().port();
    }
    Client& c = MakeClient("a");
    c.SetMasterServerAddress("127.0.0.1:" + std::to_string(freePort));
    ASSERT_TRUE(c.ConnectToMasterServer());
    ASSERT_TRUE(PumpUntil([&] { return c.State() == ClientState::Disconnected; }));
    EXPECT_EQ(c.LastDisconnectCause(), DisconnectCause::ConnectFailed);
}

TEST_F(RoomTest, LobbyListsVisibleRoomsOnly) {
    Joined("a", "shown");
    RoomOptions hidden;
    hidden.isVisible = false;
    Joined("b", "hidden", hidden);
    Client& c = MakeClient("c");
    ASSERT_TRUE(Connect(c));
    c.JoinLobby();
    ASSERT_TRUE(PumpUntil([&] { return c.InLobby(); }));
    ASSERT_EQ(c.LobbyRooms().size(), 1u);
    EXPECT_EQ(c.LobbyRooms()[0].name, "shown");
    EXPECT_EQ(c.LobbyRooms()[0].playerCount, 1);
}

TEST_F(RoomTest, PingGivesARoundTripTime) {
    Client& c = Joined("a");
    EXPECT_TRUE(PumpUntil([&] { return c.RoundTripTime() >= 0; }));
    EXPECT_GT(c.BytesIn(), 0u);
    EXPECT_GT(c.BytesOut(), 0u);
}

// A server that accepts and never says a word.
TEST_F(RoomTest, SilentServerIsNoticedWithinTheDisconnectTimeout) {
    asio::io_context io;
    asio::ip::tcp::acceptor silent(io, {asio::ip::make_address("127.0.0.1"), 0});
    double now = 100.0;
    Client& c = MakeClient("a");
    c.SetTimeSource([&] { return now; });
    c.SetDisconnectTimeout(10000);
    c.SetMasterServerAddress("127.0.0.1:" + std::to_string(silent.local_endpoint().port()));
    ASSERT_TRUE(c.ConnectToMasterServer());
    asio::ip::tcp::socket accepted(io);
    silent.accept(accepted);
    PumpFor(50);
    now += 9.9;
    PumpFor(5);
    EXPECT_EQ(c.State(), ClientState::ConnectingToMasterServer);
    now += 0.2;
    c.Service();
    EXPECT_EQ(c.State(), ClientState::Disconnected);
    EXPECT_EQ(c.LastDisconnectCause(), DisconnectCause::Timeout);
}

TEST_F(RoomTest, QuietButHealthyServerDoesNotTimeOut) {
    double now = 0.0;
    Client& c = MakeClient("a");
    c.SetTimeSource([&] { return now; });
    c.SetDisconnectTimeout(1000);
    ASSERT_TRUE(Connect(c));
    // Pings keep answers coming: step time well past the time-out in small steps.
    for (int i = 0; i < 40; ++i) {
        now += 0.3;
        const auto before = c.BytesIn();
        ASSERT_TRUE(PumpUntil([&] { return c.BytesIn() > before; })) << "no pong at step " << i;
    }
    EXPECT_EQ(c.State(), ClientState::ConnectedToMasterServer);
}

struct HelloCase {
    const char* name;
    friend void PrintTo(const HelloCase& c, std::ostream* os) { *os << c.name; }
    std::int32_t version;
    std::string appId;
    ErrorCode code;
    const char* text;
};

// A server that accepts our application only.
class AppCheckedRoomTest : public RoomTest {
protected:
    ServerOptions Options() override {
        auto o = RoomTest::Options();
        o.applications = {AppId};
        return o;
    }
};

class HelloRefusal : public AppCheckedRoomTest, public ::testing::WithParamInterface<HelloCase> {};

TEST_P(HelloRefusal, ServerRefusesWithAReasonAndCloses) {
    const auto& k = GetParam();
    RawConnection raw(server->Port());
    raw.Hello("u", k.version, k.appId);
    auto reply = raw.Read();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->op, Op::Refused);
    EXPECT_EQ(static_cast<ErrorCode>(reply->Int(Key::Code)), k.code);
    EXPECT_EQ(reply->Text(Key::Message), k.text);
    EXPECT_FALSE(raw.Read());
    EXPECT_TRUE(raw.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelloRefusal,
    ::testing::Values(HelloCase{"newer", 2, "velmora-test", ErrorCode::ProtocolVersion,
                                "protocol version 2 is not supported; this server speaks version 1"},
                      HelloCase{"older", 0, "velmora-test", ErrorCode::ProtocolVersion,
                                "protocol version 0 is not supported; this server speaks version 1"},
                      HelloCase{"no app", 1, "", ErrorCode::UnknownApplication, "an application id is required"},
                      HelloCase{"other app", 1, "another-game", ErrorCode::UnknownApplication,
                                "unknown application id \"another-game\""}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(AppCheckedRoomTest, ClientSeesTheRefusalAsItsDisconnectCause) {
    Client& c = MakeClient("a");
    c.SetAppId("another-game");
    ASSERT_TRUE(c.ConnectToMasterServer());
    ASSERT_TRUE(PumpUntil([&] { return c.State() == ClientState::Disconnected; }));
    EXPECT_EQ(c.LastDisconnectCause(), DisconnectCause::Refused);
    EXPECT_NE(c.LastDisconnectMessage().find("unknown application id"), std::string::npos) << c.LastDisconnectMessage();
}

TEST_F(RoomTest, RequestsOutsideTheirStateAreRefusedLocally) {
    Client& c = MakeClient("a");
    EXPECT_FALSE(c.JoinLobby());
    EXPECT_FALSE(c.JoinOrCreateRoom("room", {}));
    EXPECT_FALSE(c.RaiseEvent(1, Value(1)));
    EXPECT_FALSE(c.SetRoomProperties({{"k", Value(1)}}));
    EXPECT_FALSE(c.LeaveRoom());
    ASSERT_TRUE(Connect(c));
    EXPECT_FALSE(c.ConnectToMasterServer());  // already connected
    EXPECT_FALSE(c.JoinOrCreateRoom("", {}));
    EXPECT_EQ(c.State(), ClientState::ConnectedToMasterServer);
}

TEST_F(RoomTest, WithoutASinkTheClientWritesToTheCurrentDevicesLog) {
    engine::Device device;
    engine::Device::Scope current(device);
    Client c;
    c.SetMasterServerAddress("no port here");
    EXPECT_FALSE(c.ConnectToMasterServer());
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "invalid server address \"no port here\""));
}

}  // namespace
}  // namespace realtime

namespace realtime {
namespace {

// An anonymous player's seat, kept while it is away, cannot be taken by a client that claims
// the ids the server would have counted out.
TEST_F(RoomTest, AnAnonymousPlayersIdCannotBeGuessed) {
    RoomOptions keep;
    keep.playerTtl = 60000;
    Client& anonymous = Joined("", "room", keep);
    Client& other = Joined("other", "room", keep);
    ASSERT_TRUE(AllSee(2));
    const std::string given = anonymous.UserId();
    ASSERT_FALSE(given.empty());
    ASSERT_EQ(server->DropUser(given), 1);
    ASSERT_TRUE(PumpUntil([&] { return other.CurrentRoom()->ActivePlayerCount() == 1; }));
    for (int n = 0; n < 8; ++n) {
        for (const std::string& guess : {"user-" + std::to_string(n), std::to_string(n), "~" + std::to_string(n)}) {
            RawConnection raw(server->Port());
            raw.Hello(guess);
            raw.SendMessage(Message{Op::Rejoin, {{Key::RoomName, Value("room")}}});
            auto answer = raw.ReadUntil(Op::Refused);
            ASSERT_TRUE(answer) << guess;
            EXPECT_EQ(static_cast<ErrorCode>(answer->Int(Key::Code)), ErrorCode::PlayerNotFound) << guess;
        }
    }
    // Its own id still brings it back.
    ASSERT_TRUE(PumpUntil([&] { return anonymous.State() == ClientState::Disconnected; }));
    ASSERT_TRUE(Connect(anonymous));
    ASSERT_TRUE(anonymous.RejoinRoom("room"));
    EXPECT_TRUE(PumpUntil([&] { return anonymous.InRoom(); }));
}

}  // namespace
}  // namespace realtime
