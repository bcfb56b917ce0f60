// The games' room client against a room server that authenticates through the real local
// platform peer: logins made on the peer, the peer's own room endpoints asked.
#include "client/hosting/RoomPlayers.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>

#include "client/services/VelmoraServices.h"
#include "sandbox/PlatformServer.h"

namespace hosting_test {
namespace {

using realtime::ErrorCode;

// The pair of ids the platform hands out for a login; a room connection has to present both.
struct Login {
    std::string userId;
    std::string sessionId;
};

// Replaces the base fixture's stub with a running platform. Its own platform member hides the
// inherited one, which stays null, while server and peers are the inherited members.
class AuthenticatedRoom : public RoomPlayers {
protected:
    // Does not call the base SetUp, which would start the stub. The platform comes first because
    // the room server needs its auth URL.
    void SetUp() override {
        // Process id and test name keep test processes that run side by side out of each other's
        // data.
        folder =
            std::filesystem::temp_directory_path() / ("velmora-roomauth-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        sandbox::PlatformOptions peerOptions;
        peerOptions.dataDir = folder / "peer";
        peerOptions.settingsFile = folder / "settings.json";
        peerOptions.ports = {0, 0, 0, 0, 0};
        // The platform's time is start plus peerSeconds, so it stands still until a test moves it.
        // The lambda reads members of this fixture, so they must outlive the platform.
        peerOptions.clock = [this] { return start + std::chrono::seconds(peerSeconds.load()); };
        platform = std::make_unique<sandbox::PlatformServer>(std::move(peerOptions));
        platform->Start();

        realtime::ServerOptions options;
        options.log = serverLog.Sink();
        options.manualLifetimeClock = true;
        options.authUrl = platform->Settings().roomAuthUrl;
        server = std::make_unique<realtime::Server>(options);
        server->Start();
    }
    // Peers and room server go first, since the server asks the platform about sessions; the data
    // folder goes once nothing uses it. The error_code overload keeps a failed removal from
    // throwing.
    void TearDown() override {
        RoomPlayers::TearDown();
        platform.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Calls the route handler directly, without HTTP, with the data wrapped in the envelope and
    // the caller's ids passed beside it.
    nlohmann::json Ask(const char* operation, const nlohmann::json& data, const Login& as) {
        nlohmann::json envelope = {
            {"IsIPhone", false}, {"IsNativeMobile", true}, {"IsWeb", false}, {"IsWebMobile", false}};
        envelope["Data"] = data;
        const auto handler = platform->Routes().Find(sandbox::kAccountsService, operation);
        const sandbox::Reply reply =
            handler({sandbox::kAccountsService, operation, envelope.dump(), as.sessionId, as.userId});
        // Exceptions are off, so a malformed body gives a discarded value; the at() calls in
        // NewPlayer and LogIn then throw on it.
        return nlohmann::json::parse(reply.body, nullptr, false);
    }
    // The platform's default ids, used for registering and logging in, when the player has no
    // session to present yet.
    Login Nobody() { return {platform->Settings().defaultUserId, platform->Settings().defaultSessionId}; }
    // A registered player, logged in by its registration.
    Login NewPlayer(const std::string& name) {
        const nlohmann::json user = {{"CountryOfResidence", "DE"},
                                     {"Email", name + "@example.test"},
                                     {"Id", nullptr},
                                     {"Name", name},
                                     {"Picture", {137, 80, 78, 71}}};
        const auto reply = Ask("RegisterUser",
                               {{"BTag", nullptr},
                                {"ClientIp", "127.0.0.1"},
                                {"ClientVersion", "1.0.0"},
                                {"EmailAddress", name + "@example.test"},
                                {"GamesVersions", nullptr},
                                {"HWID", nullptr},
                                {"HowDidYouHeardAboutUs", nullptr},
                                {"Password", "secret-1"},
                                {"UserData", user}},
                               Nobody());
        const auto& data = reply.at("Data");
        return {data.at("UserData").at("Id").get<std::string>(), data.at("SessionId").get<std::string>()};
    }
    // Opens a further session for a player that NewPlayer registered, with the same password. The
    // earlier Login value keeps its own session id.
    Login LogIn(const std::string& name) {
        const auto reply = Ask("Authenticate",
                               {{"ClientIp", "127.0.0.1"},
                                {"ClientVersion", "1.0.0"},
                                {"GamesVersions", nullptr},
                                {"Password", "secret-1"},
                                {"SessionId", nullptr},
                                {"UserName", name}},
                               Nobody());
        const auto& data = reply.at("Data");
        return {data.at("UserData").at("Id").get<std::string>(), data.at("SessionId").get<std::string>()};
    }
    // Ends only the session named in the login, and makes the request under that same session.
    void LogOut(const Login& login) {
        Ask("EndSessions", {{"SessionId", login.sessionId}, {"UserId", login.userId}}, login);
    }

    // A game device of the match whose record names these players, logged in as `players[index]`.
    Peer& GameDevice(int index, const std::vector<Login>& players) {
        MatchSetup setup;
        setup.players = static_cast<int>(players.size());
        // A filled address makes the client connect directly instead of by region.
        setup.serverAddress = server->Address();
        // AddPeer fills the record and logs the device in with the base fixture's made-up ids.
        // Both are replaced below, which has to happen before the peer connects.
        Peer& peer = AddPeer(index, setup);
        for (std::size_t i = 0; i < players.size(); ++i)
            peer.data->InitGame->UsersSessions[i]->UserId = players[i].userId;
        // Inititate takes no device, so the scope makes this peer's device the current one for the
        // call.
        engine::Device::Scope scope(*peer.device);
        VelmoraServices::Inititate(players[index].userId, players[index].sessionId);
        return peer;
    }

    // A bare room client claiming `userId` with `sessionId`: the cause it ends with.
    realtime::DisconnectCause Claim(const std::string& userId, const std::string& sessionId) {
        // Not one of the fixture's peers, so PumpUntil does not step it; the condition has to call
        // Service itself or the connection would never progress.
        realtime::Client impostor;
        impostor.SetAppId(AppId);
        impostor.SetUserId(userId);
        impostor.SetSessionId(sessionId);
        impostor.SetMasterServerAddress(server->Address());
        impostor.SetLogSink([](realtime::LogLevel, std::string_view) {});
        EXPECT_TRUE(impostor.ConnectToMasterServer());
        EXPECT_TRUE(PumpUntil([&] {
            impostor.Service();
            return impostor.State() == ClientState::Disconnected ||
                   impostor.State() == ClientState::ConnectedToMasterServer;
        }));
        // None means that the server accepted the claim. A wait that runs out can also return
        // None, but then the expectation above has already failed.
        return impostor.State() == ClientState::Disconnected ? impostor.LastDisconnectCause()
                                                             : realtime::DisconnectCause::None;
    }

    std::filesystem::path folder;
    // Taken once per test, so real time passing does not age a session.
    const std::chrono::system_clock::time_point start = std::chrono::system_clock::now();
    // Atomic, so that the clock may be read on another thread while a test sets it.
    std::atomic<std::int64_t> peerSeconds{0};
    std::unique_ptr<sandbox::PlatformServer> platform;
};

TEST_F(AuthenticatedRoom, LoggedInPlayersPlayAndNobodyElsePassesForThem) {
    const Login ida = NewPlayer("ida");
    const Login jon = NewPlayer("jon");
    // Both devices get the same list in the same order; the index picks whose login each one uses.
    Peer& idaGame = GameDevice(0, {ida, jon});
    Peer& jonGame = GameDevice(1, {ida, jon});
    ASSERT_TRUE(idaGame.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(jonGame.client->ConnectToRealtimeServer(false));
    ASSERT_TRUE(PumpUntil([&] { return idaGame.client->InRoom() && jonGame.client->InRoom(); }))
        << idaGame.LogText() << jonGame.LogText();

    // A second session for jon, ended at once. His game runs on the first, which must go on
    // working.
    const Login ended = LogIn("jon");
    LogOut(ended);
    struct Case {
        const char* what;
        std::string userId;
        std::string sessionId;
    };
    // Each case breaks one thing: the session belongs to someone else, was never issued, is
    // missing, or has ended. In the first, id and session are each valid and only the pairing is
    // wrong.
    const Case cases[] = {
        {"ida's id with jon's session", ida.userId, jon.sessionId},
        {"a made-up session", ida.userId, "00000000-0000-0000-0000-000000000000"},
        {"no session", ida.userId, ""},
        {"an ended session", jon.userId, ended.sessionId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Claim(c.userId, c.sessionId), realtime::DisconnectCause::Refused);
    }

    // The refused claims used the ids of players who are in the room, so this checks that neither
    // was thrown out or counted twice.
    ASSERT_TRUE(idaGame.client->SendEvent(12, realtime::Value("move")));
    ASSERT_TRUE(PumpUntil([&] { return !jonGame.Events(12).empty(); }));
    EXPECT_EQ(jonGame.Events(12).front().sender.userId, ida.userId);
    EXPECT_EQ(jonGame.client->CurrentRoom()->ActivePlayerCount(), 2);
}

TEST_F(AuthenticatedRoom, ASessionPastItsLifetimeIsRefused) {
    const Login kim = NewPlayer("kim");
    // Accepted first, so the refusal at the end can only be due to the time that has passed.
    EXPECT_EQ(Claim(kim.userId, kim.sessionId), realtime::DisconnectCause::None);
    // A day on the peer's clock, and past the room server's remembered answer.
    peerSeconds = 24 * 3600;
    // The two clocks are separate: peerSeconds, now 86400, ages the session on the platform, and
    // this call ages what the room server remembers of the first claim.
    server->AdvanceTime(std::chrono::hours(24));
    EXPECT_EQ(Claim(kim.userId, kim.sessionId), realtime::DisconnectCause::Refused);
}

}  // namespace
}  // namespace hosting_test
