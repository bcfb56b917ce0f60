// The room server with authentication on, against a stub of the platform's room endpoints.
#include "RoomTestSupport.h"
#include "StubPlatform.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

namespace realtime::testing_support {
namespace {

// Raised only by Intrude, so an event with this code in a client's log means that something a
// refused connection sent was carried out.
constexpr std::uint8_t ImpostorCode = 77;

// Runs the RoomTest server against the stub: Options points authUrl at it, and Answer decides what
// it says to the authenticate and admit asks. Tests steer the answers through silent and
// authAnswer, get players in through JoinedAs and probe with Intrude.
class AuthRoomTest : public RoomTest {
protected:
    ServerOptions Options() override {
        auto o = RoomTest::Options();
        o.authUrl = platform.BaseUrl();
        return o;
    }

    // The platform's view: which session is whose and still live, and whom "group-7" seats.
    std::optional<StubPlatform::Reply> Answer(const std::string& path, const std::string& body) {
        if (silent) return std::nullopt;
        {
            std::lock_guard lock(overrideMutex);
            if (authAnswer && path == "/room/authenticate") return authAnswer;
        }
        // With exceptions off, a body that is not JSON parses to a discarded value; is_object() is
        // then false, and an authentication ask gets a 400 instead of an exception leaving the
        // callback.
        const auto json = nlohmann::json::parse(body, nullptr, false);
        if (path == "/room/authenticate") {
            if (!json.is_object() || !json.contains("UserId") || !json.contains("SessionId"))
                return StubPlatform::Reply{400, "{}"};
            static const std::map<std::string, std::pair<std::string, bool>> sessions{
                {"s-alice", {"alice", true}},
                {"s-bob", {"bob", true}},
                {"s-carol", {"carol", true}},
                {"s-alice-ended", {"alice", false}}};
            const auto it = sessions.find(json["SessionId"].get<std::string>());
            // Owner and liveness must both hold, and the end() test comes first because the others
            // dereference the iterator. Alice with s-bob finds {bob, true}; bob is not alice, so
            // the answer is Valid false, still under status 200.
            const bool valid = it != sessions.end() && it->second.first == json["UserId"] && it->second.second;
            return StubPlatform::Reply{200, valid ? R"({"Valid":true,"ExpiresInSeconds":600})" : R"({"Valid":false})"};
        }
        if (path == "/room/admit") {
            if (json["RoomName"] != "group-7")
                return StubPlatform::Reply{200, R"({"PlatformRoom":false,"Admit":true})"};
            const bool seated = json["UserId"] == "alice" || json["UserId"] == "bob";
            return StubPlatform::Reply{
                200, seated ? R"({"PlatformRoom":true,"Admit":true})" : R"({"PlatformRoom":true,"Admit":false})"};
        }
        return StubPlatform::Reply{404, ""};
    }

    // The session id is built from the user id, so only alice, bob and carol, who have a live
    // entry in Answer's table, can get in. It has to be set before Connect, since the hello is
    // what gets authenticated.
    Client& JoinedAs(const std::string& userId, const std::string& room = "room", RoomOptions options = {}) {
        Client& c = MakeClient(userId);
        c.SetSessionId("s-" + userId);
        EXPECT_TRUE(Connect(c)) << userId << "\n" << clientLog.All();
        EXPECT_TRUE(c.JoinOrCreateRoom(room, options));
        EXPECT_TRUE(PumpUntil([&] { return c.State() == ClientState::Joined; })) << userId << "\n" << clientLog.All();
        return c;
    }

    // Pipelines a hello, a join (or rejoin) and an event to everyone; the hello's refusal code,
    // or None when it was welcomed. The connection must be closed after a refusal.
    ErrorCode Intrude(const std::string& userId, const std::string& sessionId, Op join) {
        RawConnection raw(server->Port());
        raw.sessionId = sessionId;
        raw.Hello(userId);
        // Sent before any answer is read, so the join and the event are already on their way when
        // the hello is judged; a server that handled them anyway would show it through
        // ImpostorCode.
        raw.SendMessage(Message{join, {{Key::RoomName, Value("room")}}});
        raw.SendMessage(Message{Op::RaiseEvent,
                                {{Key::EventCode, Value(ImpostorCode)},
                                 {Key::Receivers, Value(static_cast<std::uint8_t>(Receivers::All))}}});
        auto first = raw.Read();
        if (!first) return ErrorCode::None;
        if (first->op != Op::Refused) return ErrorCode::None;
        const auto* request = first->Get<std::uint8_t>(Key::Request);
        EXPECT_TRUE(request && *request == static_cast<std::uint8_t>(Op::Hello));
        EXPECT_FALSE(raw.Read()) << "the connection stays open after a refused hello";
        return static_cast<ErrorCode>(first->Int(Key::Code));
    }

    std::atomic<bool> silent{false};
    // When set, the answer to every authentication ask.
    std::mutex overrideMutex;
    std::optional<StubPlatform::Reply> authAnswer;
    // Has to stay the last member: members are destroyed in reverse order, so the stub and its
    // callback go before silent, the mutex and authAnswer, which Answer reads.
    StubPlatform platform{[this](const std::string& path, const std::string& body) { return Answer(path, body); }};
};

TEST_F(AuthRoomTest, ImpostorsAreRefusedAndTheRealPlayerPlaysOn) {
    Client& alice = JoinedAs("alice");
    Client& bob = JoinedAs("bob");
    ASSERT_TRUE(AllSee(2));
    EventLog aliceLog(alice);
    EventLog bobLog(bob);
    const std::int32_t aliceActor = alice.LocalPlayer().actorNumber;

    struct Case {
        const char* what;
        std::string userId;
        std::string sessionId;
        Op join;
    };
    // In Answer's table s-guess and the empty id are missing, s-alice-ended is found but not live,
    // and s-bob and s-carol are live but owned by someone other than the claimed user.
    const Case cases[] = {
        {"another user's id with one's own session", "alice", "s-bob", Op::JoinOrCreate},
        {"a session the platform does not know", "alice", "s-guess", Op::JoinOrCreate},
        {"no session", "alice", "", Op::JoinOrCreate},
        {"an ended session", "alice", "s-alice-ended", Op::JoinOrCreate},
        {"no user id", "", "s-bob", Op::JoinOrCreate},
        {"a takeover of the actor by another user", "alice", "s-carol", Op::Rejoin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Intrude(c.userId, c.sessionId, c.join), ErrorCode::NotAuthenticated);
    }

    ExpectRoomStillPlays(bob, alice);
    ExpectRoomStillPlays(alice, bob);
    // An absent event proves little until later traffic has gone through, so the round trips and
    // this wait come before the logs are checked for being empty.
    ASSERT_TRUE(ServerHandledAllFrom(alice));
    EXPECT_TRUE(aliceLog.Codes(ImpostorCode).empty());
    EXPECT_TRUE(bobLog.Codes(ImpostorCode).empty());
    EXPECT_EQ(alice.LocalPlayer().actorNumber, aliceActor);
    EXPECT_EQ(bob.CurrentRoom()->ActivePlayerCount(), 2);
    // Session ids never reach the log.
    EXPECT_EQ(serverLog.All().find("s-"), std::string::npos) << serverLog.All();
}

TEST_F(AuthRoomTest, ClientWithAWrongSessionSeesTheRefusal) {
    Client& c = MakeClient("alice");
    c.SetSessionId("s-bob");
    ASSERT_TRUE(c.ConnectToMasterServer());
    ASSERT_TRUE(PumpUntil([&] { return c.State() == ClientState::Disconnected; }));
    EXPECT_EQ(c.LastDisconnectCause(), DisconnectCause::Refused);
    EXPECT_NE(c.LastDisconnectMessage().find("not authenticated"), std::string::npos) << c.LastDisconnectMessage();
}

TEST_F(AuthRoomTest, DroppedPlayersSeatWaitsForItsOwnUser) {
    RoomOptions keep;
    // A lifetime keeps the seat, marked inactive, after its player drops; with zero there would be
    // nothing left to rejoin.
    keep.playerTtl = 60000;
    Client& alice = JoinedAs("alice", "room", keep);
    Client& bob = JoinedAs("bob", "room", keep);
    ASSERT_TRUE(AllSee(2));
    const std::int32_t aliceActor = alice.LocalPlayer().actorNumber;
    ASSERT_EQ(server->DropUser("alice"), 1);
    ASSERT_TRUE(PumpUntil([&] { return bob.CurrentRoom()->ActivePlayerCount() == 1; }));

    // Tried while the seat is empty, when a takeover would have no live player to collide with.
    // The active count has to stay at 1 afterwards.
    EXPECT_EQ(Intrude("alice", "s-bob", Op::Rejoin), ErrorCode::NotAuthenticated);
    EXPECT_EQ(bob.CurrentRoom()->ActivePlayerCount(), 1);

    ASSERT_TRUE(PumpUntil([&] { return alice.State() == ClientState::Disconnected; }));
    ASSERT_TRUE(Connect(alice));
    ASSERT_TRUE(alice.RejoinRoom("room"));
    ASSERT_TRUE(PumpUntil([&] { return alice.InRoom(); })) << clientLog.All();
    EXPECT_EQ(alice.LocalPlayer().actorNumber, aliceActor);
    ExpectRoomStillPlays(alice, bob);
}

TEST_F(AuthRoomTest, AConfirmedSessionIsAskedOnceUntilTheAnswerRunsOut) {
    JoinedAs("alice");
    JoinedAs("alice", "other");  // the same user twice, as a second device would
    EXPECT_EQ(platform.Asks("/room/authenticate"), 1);
    const auto bodies = platform.Bodies();
    ASSERT_FALSE(bodies.empty());
    // The first body is the authentication ask, as it goes out before any admit ask. Parsed JSON
    // is compared, so member order does not matter but an extra member would fail.
    EXPECT_EQ(nlohmann::json::parse(bodies.front()), (nlohmann::json{{"UserId", "alice"}, {"SessionId", "s-alice"}}));

    // The stub grants 600 seconds, so 601 puts the clock just past the answer's lifetime and the
    // third join has to ask again.
    server->AdvanceTime(std::chrono::seconds(601));
    JoinedAs("alice", "third");
    EXPECT_EQ(platform.Asks("/room/authenticate"), 2);
}

TEST_F(AuthRoomTest, ASilentPlatformMeansRefusedAndStallsNoOtherRoom) {
    Client& alice = JoinedAs("alice");
    Client& bob = JoinedAs("bob");
    ASSERT_TRUE(AllSee(2));
    silent = true;

    RawConnection carol(server->Port());
    carol.sessionId = "s-carol";
    carol.Hello("carol");
    // Meanwhile the server serves the room as ever.
    ExpectRoomStillPlays(alice, bob);
    ExpectRoomStillPlays(bob, alice);

    // Moves the server's clock past its wait for the platform instead of sleeping. Silence has to
    // end in a refusal, not in a welcome.
    server->AdvanceTime(std::chrono::milliseconds(3001));
    const auto answer = carol.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->op, Op::Refused);
    EXPECT_EQ(static_cast<ErrorCode>(answer->Int(Key::Code)), ErrorCode::NotAuthenticated);
    EXPECT_NE(answer->Text(Key::Message).find("did not answer"), std::string::npos) << answer->Text(Key::Message);
}

TEST_F(AuthRoomTest, OnlyAClearYesFromThePlatformWelcomes) {
    struct Case {
        const char* what;
        StubPlatform::Reply reply;
        bool welcomed;
    };
    // The 500 and 400 carry a body that says yes, so the status alone has to refuse them. Only a
    // JSON true counts as yes. A missing or negative lifetime does not spoil the yes, but it must
    // not be remembered.
    const Case cases[] = {
        {"a server error", {500, R"({"Valid":true})"}, false},
        {"a refused body", {400, R"({"Valid":true})"}, false},
        {"not JSON", {200, "Valid"}, false},
        {"not an object", {200, "[true]"}, false},
        {"a yes as text", {200, R"({"Valid":"true"})"}, false},
        {"no answer member", {200, "{}"}, false},
        {"a yes with no lifetime", {200, R"({"Valid":true})"}, true},
        {"a yes with a nonsense lifetime", {200, R"({"Valid":true,"ExpiresInSeconds":-5})"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard lock(overrideMutex);
            // The same user and session come back on each pass, so a remembered yes would be
            // reused and the stub's next answer never asked for.
            authAnswer = c.reply;
        }
        RawConnection raw(server->Port());
        raw.sessionId = "s-alice";
        raw.Hello("alice");
        auto answer = raw.Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->op, c.welcomed ? Op::Welcome : Op::Refused);
    }
    // Neither yes had a lifetime to remember it by.
    EXPECT_EQ(server->Stats().authCached, 0u);
}

TEST_F(AuthRoomTest, APlatformRoomSeatsItsGroupOnly) {
    Client& carol = MakeClient("carol");
    carol.SetSessionId("s-carol");
    std::vector<ErrorCode> refused;
    auto sub = carol.RequestRefused.Add([&](Op, ErrorCode code, const std::string&) { refused.push_back(code); });
    ASSERT_TRUE(Connect(carol));
    // Closed, so if the outsider's join did create the room, alice and bob could not join it below
    // either.
    RoomOptions closed;
    closed.isOpen = false;
    ASSERT_TRUE(carol.JoinOrCreateRoom("group-7", closed));
    ASSERT_TRUE(PumpUntil([&] { return !refused.empty(); }));
    // NotAdmitted refuses the join, not the connection: carol goes back to ConnectedToMasterServer
    // and joins another room below with the same session.
    EXPECT_EQ(refused.front(), ErrorCode::NotAdmitted);
    EXPECT_EQ(server->Stats().rooms, 0u) << "the outsider's room was made after all";

    Client& alice = JoinedAs("alice", "group-7");
    Client& bob = JoinedAs("bob", "group-7");
    ASSERT_TRUE(AllSee(2));
    ExpectRoomStillPlays(alice, bob);
    // A name the platform did not make seats anyone.
    ASSERT_TRUE(PumpUntil([&] { return carol.State() == ClientState::ConnectedToMasterServer; }));
    ASSERT_TRUE(carol.JoinOrCreateRoom("lounge", {}));
    EXPECT_TRUE(PumpUntil([&] { return carol.InRoom(); }));
}

}  // namespace
}  // namespace realtime::testing_support
