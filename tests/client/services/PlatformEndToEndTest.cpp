/*
 * Drives the real client services against a local platform peer over the network, from account
 * registration to money histories. Each test builds clients through the fixture, and a client's
 * requests go through one helper that steps that client's device until the reply arrives. State
 * lives in two places: the peer's server, which the clients of one test share, and each client's
 * own device, which holds its login ids and the running game. Order matters: a login reply has to
 * be initiated before calls that act for the user, and a game has to be started on the device
 * before scores are reported.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "client/hosting/VelmoraDataManager.h"
#include "client/services/TransactionHistory.h"
#include "client/services/VelmoraServices.h"
#include "engine/Decimal.h"
#include "engine/Device.h"
#include "engine/web/BlockingGet.h"
#include "engine/web/DeviceWebClient.h"
#include "sandbox/PlatformServer.h"
#include "sandbox/rules/PlatformRules.h"
#include "support/LocalPeer.h"

namespace {

using engine::Decimal;

// Dereferences the parse result without a check, so text has to be a valid decimal such as "5.00".
Decimal Money(const char* text) { return *Decimal::Parse(text); }

// One client: a device of its own (its own ids, address and log) on the manual clock, reading the
// settings file that the peer wrote.
class Client {
public:
    explicit Client(const std::filesystem::path& settingsFile) : _device(Options(settingsFile)) {}

    engine::Device& Device() { return _device; }

    // Starts an operation on this device and steps frames until its callback came (bounded).
    // start receives the callback and returns the operation's task.
    template <class T, class Start>
    T Call(Start start) {
        // Several clients share one thread, and the service calls name no device. The scope makes
        // this client's device the current one for the whole exchange, from building the task to
        // the last frame.
        engine::Device::Scope scope(_device);
        // The outer optional tells whether the callback came at all, the inner one whether it
        // brought a reply. With a single level, a callback carrying nothing would look like no
        // callback, and the loop would go on.
        std::optional<std::optional<T>> received;
        engine::TaskHandle handle =
            _device.StartTask(start([&received](std::optional<T> reply) { received = std::move(reply); }));
        // Three things end the wait: the callback, a task that stops without calling back, or
        // 20000 rounds. Each round steps one frame and then polls the web client, so that network
        // results can reach the task in the next frame.
        for (int i = 0; i < 20000 && !received && handle.Running(); ++i) {
            _device.Step();
            engine::web::DeviceWebClient::Of(_device).Poll(10);
        }
        _device.StopTask(handle);  // no callback may outlive `received`
        // This has to be EXPECT, since ASSERT returns without a value and does not compile in a
        // function that returns T. A missing reply therefore marks the test failed and hands back
        // a default T, and callers must expect empty fields in it.
        EXPECT_TRUE(received && *received) << "no reply";
        return received && *received ? std::move(**received) : T{};
    }

    // Logs in with the reply's ids, as the session does after a successful login.
    void Initiate(const ResponseData<AuthenticationResponse>& reply) {
        // A failed ASSERT leaves this method only, not the calling test. The test then goes on
        // with userId unchanged and no ids set on the device.
        ASSERT_EQ(reply.ServerCode, ErrorCodes::GENERAL_OK) << reply.Message.value_or("");
        ASSERT_TRUE(reply.Data && reply.Data->UserData && reply.Data->SessionId);
        // Call's scope ended when it returned, so the ids need a scope of their own to land on
        // this client's device and not on another's.
        engine::Device::Scope scope(_device);
        userId = reply.Data->UserData->Id.value_or("");
        VelmoraServices::Inititate(userId, *reply.Data->SessionId);
    }

    // The name is sent twice, as the login name and inside the user data, and the country is
    // fixed. The lambda may capture the arguments by reference because Call finishes the operation
    // before it returns.
    ResponseData<AuthenticationResponse> Register(const std::string& name, const std::string& mail,
                                                  const std::string& password = "secret-1") {
        UserData data;
        data.Name = name;
        data.Email = mail;
        data.CountryOfResidence = "IL";
        return Call<ResponseData<AuthenticationResponse>>(
            [&](auto done) { return VelmoraServices::RegisterUser(name, password, data, done); });
    }
    ResponseData<AuthenticationResponse> Login(const std::string& name, const std::string& password) {
        return Call<ResponseData<AuthenticationResponse>>(
            [&](auto done) { return VelmoraServices::Login(name, password, done); });
    }
    // The number of arguments picks the overload: one string is taken as a session id, two as name
    // and password.
    ResponseData<AuthenticationResponse> Login(const std::string& sessionId) {
        return Call<ResponseData<AuthenticationResponse>>(
            [&](auto done) { return VelmoraServices::Login(sessionId, done); });
    }
    // The ids are cleared after the reply has come, and whatever its code says, so a refused
    // logout also leaves the device without them. The next call for this user needs a new
    // Initiate.
    ResponseData<bool> Logout() {
        auto reply = Call<ResponseData<bool>>([](auto done) { return VelmoraServices::Logout(done); });
        engine::Device::Scope scope(_device);
        VelmoraServices::ClearInitiate();
        return reply;
    }
    // A refused poll is recorded as a failure and comes back as an empty response, so a caller
    // still has to check the optional parts before it reads them.
    SessionDataResponse Poll() {
        auto reply = Call<ResponseData<SessionDataResponse>>(
            [](auto done) { return VelmoraServices::GetSessionData(std::nullopt, MoneyStatus::Real, done); });
        EXPECT_EQ(reply.ServerCode, ErrorCodes::GENERAL_OK) << reply.Message.value_or("");
        return reply.Data.value_or(SessionDataResponse{});
    }
    // Polls the server anew on every call, so two calls around an operation show its effect on the
    // account.
    MoneyStatusData Balance() {
        SessionDataResponse data = Poll();
        EXPECT_TRUE(data.RealMoneyStatus);
        return data.RealMoneyStatus.value_or(RealMoneyStatus{});
    }

    // The game-start record of a group game as the lobby hands it to the game: here only what the
    // score report reads.
    void StartGame(const GroupGameSessionMessage& group) {
        auto record = std::make_shared<InitGameRequest>();
        record->GroupId = group.GroupGameId.value_or("");
        // value_or gives a temporary vector, which the range-for keeps alive until the loop ends.
        // A group without a session list simply adds no players.
        for (const GroupGameUserSessionMessage& session :
             group.Sessions.value_or(std::vector<GroupGameUserSessionMessage>{})) {
            record->UsersSessions.push_back(std::make_shared<UserSession>(session.GetUserSession()));
        }
        engine::Device::Scope scope(_device);
        // The first game on a device creates the data manager, and later games reuse it and only
        // replace the record. The lookup has to stay inside the scope above, so that it concerns
        // this client's device.
        if (VelmoraDataManager::instance() == nullptr) {
            _device.CreateObject("Platform")->AddComponent<VelmoraDataManager>();
        }
        VelmoraDataManager::instance()->SetInitGame(record);
    }
    // The first argument is a filler text. The report relies on the record that StartGame stored,
    // so StartGame has to come first.
    UpdateSessionResponseMessage Report(double score, bool ended) {
        return Call<UpdateSessionResponseMessage>(
            [&](auto done) { return VelmoraServices::UpdateUserSession("ignored", score, ended, done); });
    }
    // This player's index in the running game.
    int Index() {
        // Reads through the data manager and its current user without checking either, so it may
        // only be called once StartGame has run with a group that contains this player.
        engine::Device::Scope scope(_device);
        return VelmoraDataManager::instance()->CurrentUser->Index;
    }

    // Empty until Initiate succeeds. The fixture needs it to credit the account, and a later login
    // overwrites it.
    std::string userId;

private:
    // Static because the constructor calls it while _device is still being built. Options other
    // than the settings file keep their defaults.
    static engine::DeviceOptions Options(const std::filesystem::path& settingsFile) {
        engine::DeviceOptions options;
        options.settingsFile = settingsFile;
        return options;
    }

    engine::Device _device;
};

// The local platform peer on free loopback ports, with its own data folder and a clock that
// stands still, so that no game runs out of time under a test.
class PlatformEndToEndTest : public ::testing::Test {
protected:
    // Destroys the clients and their devices first, while the peer they talk to is still alive.
    ~PlatformEndToEndTest() override { _clients.clear(); }

    // The vector holds pointers, so a returned reference stays valid when later clients make the
    // vector grow. Tests keep several such references at once.
    Client& NewClient() { return *_clients.emplace_back(std::make_unique<Client>(_peer.SettingsFile())); }

    // A registered, logged-in client with amount on its account.
    Client& Player(const std::string& name, const char* amount = "0") {
        Client& client = NewClient();
        client.Initiate(client.Register(name, name + "@example.com"));
        // The credit goes straight to the server object, with no deposit and so no row in the
        // deposit history. It has to follow Initiate, which sets userId. The default "0" skips it.
        if (Money(amount).Sign() > 0) {
            server->Credit(client.userId, Money(amount));
        }
        return client;
    }

private:
    // googletest builds a new fixture for each test, so accounts, groups and balances never carry
    // over from one test to the next, and names like "ann" can be reused.
    support::LocalPeer _peer{[](sandbox::PlatformOptions& options) {
        options.clock = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1714557600)); };
    }};
    std::vector<std::unique_ptr<Client>> _clients;

protected:
    // Has to be declared after _peer: members are initialised in declaration order, and this one
    // takes an address out of the running peer.
    sandbox::PlatformServer* server = &_peer.Server();
};

// Follows one account through registration, logout, a login by name and a login by session id, and
// checks that the user id stays the same throughout.
TEST_F(PlatformEndToEndTest, RegisterLogOutAndLogInByNameAndBySessionId) {
    Client& ann = NewClient();
    auto registered = ann.Register("ann", "ann@example.com");
    ASSERT_EQ(registered.ServerCode, ErrorCodes::GENERAL_OK) << registered.Message.value_or("");
    ASSERT_TRUE(registered.Data);
    EXPECT_TRUE(registered.Data->Authenticated);
    EXPECT_EQ(registered.Data->UserData->Name, "ann");
    EXPECT_EQ(registered.Data->UserData->Email, "ann@example.com");
    ann.Initiate(registered);
    // A copy, because the next Initiate writes ann.userId again and the comparisons below need the
    // id from the registration.
    const std::string userId = ann.userId;
    EXPECT_FALSE(userId.empty());

    auto out = ann.Logout();
    EXPECT_EQ(out.ServerCode, ErrorCodes::GENERAL_OK);
    EXPECT_TRUE(out.Data);

    auto byName = ann.Login("ann", "secret-1");
    ASSERT_EQ(byName.ServerCode, ErrorCodes::GENERAL_OK) << byName.Message.value_or("");
    EXPECT_TRUE(byName.Data->Authenticated);
    EXPECT_EQ(byName.Data->UserData->Id, userId);
    ann.Initiate(byName);

    // The stored session id of this login logs in again on a fresh start.
    Client& restarted = NewClient();
    // A new client has a device of its own on which no login was initiated, so the session id
    // passed here is all that identifies the user. It comes from the second login, as the logout
    // above ended the first session.
    auto bySession = restarted.Login(*byName.Data->SessionId);
    ASSERT_EQ(bySession.ServerCode, ErrorCodes::GENERAL_OK) << bySession.Message.value_or("");
    EXPECT_TRUE(bySession.Data->Authenticated);
    EXPECT_EQ(bySession.Data->UserData->Id, userId);
    EXPECT_EQ(bySession.Data->UserData->Name, "ann");
}

TEST_F(PlatformEndToEndTest, RefusalsCarryTheServersCodeAndMessage) {
    Client& ann = Player("ann");
    auto firstLogin = ann.Login("ann", "secret-1");
    ASSERT_EQ(firstLogin.ServerCode, ErrorCodes::GENERAL_OK);
    const std::string endedSession = *firstLogin.Data->SessionId;
    // Logout takes no session argument, so the new login has to be initiated first. Otherwise the
    // logout would concern the session from the registration, and the third case below would find
    // its session still active.
    ann.Initiate(firstLogin);
    ann.Logout();

    Client& other = NewClient();
    // The attempt is stored as a function and run inside the loop, so that failures within it,
    // such as a missing reply, are reported under the name of their case.
    struct Case {
        const char* name;
        std::function<ResponseData<AuthenticationResponse>()> attempt;
        ErrorCodes code;
        const char* message;
    };
    const Case cases[] = {
        {"wrong password", [&] { return other.Login("ann", "secret-2"); },
         ErrorCodes::GENERAL_INVALID_USER_NAME_OR_PASSWORD, "Invalid user name or password"},
        {"taken name", [&] { return other.Register("ann", "another@example.com"); },
         ErrorCodes::REGISTRATION_USER_ALREADY_EXISTS, "User name already taken"},
        {"session id after logout", [&] { return other.Login(endedSession); },
         ErrorCodes::GENERAL_SESSION_IS_NOT_ACTIVE, "Session is not active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = c.attempt();
        EXPECT_EQ(reply.ServerCode, c.code);
        EXPECT_EQ(reply.Message, c.message);
        // A refusal still carries a data object, in which Authenticated is false. The ASSERT
        // protects the dereference on the next line.
        ASSERT_TRUE(reply.Data);
        EXPECT_FALSE(reply.Data->Authenticated);
    }
    // Nothing changed: the account still logs in with its password.
    EXPECT_EQ(other.Login("ann", "secret-1").ServerCode, ErrorCodes::GENERAL_OK);
}

TEST_F(PlatformEndToEndTest, NamesAndMailsWithQuotesAndSqlComeBackAsTyped) {
    // A raw literal, so the quotes and the single backslash are part of the name. The bracket
    // after Bob' does not end the literal, because a semicolon and not a double quote follows it.
    const std::string name = R"(Bob'); DROP TABLE users;-- "the\one")";
    const std::string mail = R"(o'hara"--@example.com)";
    Client& bob = NewClient();
    auto registered = bob.Register(name, mail);
    ASSERT_EQ(registered.ServerCode, ErrorCodes::GENERAL_OK) << registered.Message.value_or("");
    bob.Initiate(registered);
    bob.Logout();

    // The name has to match on the way in and come back unchanged in the reply, so this covers
    // both the request's and the reply's escaping as well as the stored value.
    auto login = bob.Login(name, "secret-1");
    ASSERT_EQ(login.ServerCode, ErrorCodes::GENERAL_OK) << login.Message.value_or("");
    EXPECT_EQ(login.Data->UserData->Name, name);
    EXPECT_EQ(login.Data->UserData->Email, mail);

    // Despite the variable's name this is the availability reply: IsAvailable is false when the
    // name is taken. The odd characters have to find the stored user here too.
    auto nameTaken = bob.Call<ResponseData<IsUserNameAvailableResponse>>(
        [&](auto done) { return VelmoraServices::IsUserNameAvailable(name, done); });
    EXPECT_FALSE(nameTaken.Data->IsAvailable);
    auto mailTaken = bob.Call<ResponseData<IsMailAvailableResponse>>(
        [&](auto done) { return VelmoraServices::IsMailAvailable(mail, done); });
    EXPECT_FALSE(mailTaken.Data->IsAvailable);
    // The users are all still there.
    EXPECT_EQ(NewClient().Register("carol", "carol@example.com").ServerCode, ErrorCodes::GENERAL_OK);
}

TEST_F(PlatformEndToEndTest, ThreePlayersPlayAGroupGameToItsSettlement) {
    // The order is fixed, as a braced list is evaluated from left to right: ann is 0, bob 1 and
    // cid 2. The scores and the winner check below rely on these positions.
    std::vector<Client*> players = {&Player("ann", "20.00"), &Player("bob", "20.00"), &Player("cid", "20.00")};
    const std::string gameId = server->Rules().Catalog().Games().front().Id();

    auto options = players[0]->Call<ResponseData<GameOptionsResponse>>(
        [&](auto done) { return VelmoraServices::GetGameOptions(gameId, MoneyStatus::Real, done); });
    ASSERT_EQ(options.ServerCode, ErrorCodes::GENERAL_OK);
    // Copies the matching offer out of the reply. The buy-in and the prize used below come from
    // it, and the ASSERT after the loop stops the test if the catalogue has no table for three at
    // 5.00.
    std::optional<GameOptionsMetadata> table;
    for (const GameOptionsMetadata& offer : options.Data->GamesOptions.value()) {
        if (offer.RoomSize == 3 && offer.BuyIn == Money("5.00")) {
            table = offer;
        }
    }
    ASSERT_TRUE(table);

    std::string groupId;
    // The players search one after another. The first reply sets the group id, and the others have
    // to land in the same group. A missing id fails for the first player too, since an empty
    // optional does not equal an empty string.
    for (Client* player : players) {
        auto search = player->Call<ResponseData<SearchOpponentsResponse>>([&](auto done) {
            return VelmoraServices::SearchOppopents(table->BuyIn, 3, MoneyStatus::Real, gameId, done);
        });
        ASSERT_EQ(search.ServerCode, ErrorCodes::GENERAL_OK) << search.Message.value_or("");
        ASSERT_TRUE(search.Data->GroupGameSession);
        if (groupId.empty()) {
            groupId = search.Data->GroupGameSession->GroupGameId.value_or("");
        }
        EXPECT_EQ(search.Data->GroupGameSession->GroupGameId, groupId);
    }

    // Full: the group plays, with three sessions and one room; each player was charged once.
    std::optional<std::string> roomName;
    std::map<Client*, SessionDataResponse> started;
    // Polls only after all three have joined, so each player sees the full group. From 20.00 the
    // buy-in of 5.00 moves to InPlay and leaves 15.00 available, and a second charge would show
    // here as 10.00.
    for (Client* player : players) {
        SessionDataResponse data = player->Poll();
        ASSERT_TRUE(data.GroupGameSession);
        const GroupGameSessionMessage& group = *data.GroupGameSession;
        EXPECT_EQ(group.State, GroupGameState::Playing);
        EXPECT_EQ(group.GroupGameId, groupId);
        EXPECT_EQ(group.Sessions.value_or(std::vector<GroupGameUserSessionMessage>{}).size(), 3u);
        ASSERT_TRUE(group.RoomName && !group.RoomName->empty());
        if (!roomName) {
            roomName = group.RoomName;
        }
        EXPECT_EQ(group.RoomName, roomName);
        EXPECT_EQ(data.RealMoneyStatus->Available, Money("15.00"));
        EXPECT_EQ(data.RealMoneyStatus->InPlay, Money("5.00"));
        // Puts the group on this player's device. The reports and Index below read it from there.
        player->StartGame(group);
    }

    // Scores come in; bob's is the highest. The last finished report ends the game.
    const std::map<Client*, double> scores = {{players[0], 120}, {players[1], 340.5}, {players[2], 95}};
    // First round: half scores of 60, 170.25 and 47.5, not marked as ended. None of them may end
    // the game.
    for (Client* player : players) {
        auto running = player->Report(scores.at(player) / 2, false);
        EXPECT_EQ(running.ServerCode, ErrorCodes::GENERAL_OK);
        EXPECT_FALSE(running.GameEnded);
    }
    // Overwritten in each round, so after the loop it holds the third player's reply, the one that
    // completes the game.
    UpdateSessionResponseMessage last;
    for (Client* player : players) {
        last = player->Report(scores.at(player), true);
        EXPECT_EQ(last.ServerCode, ErrorCodes::GENERAL_OK);
    }
    EXPECT_TRUE(last.GameEnded);
    EXPECT_FALSE(last.GameCanceled);

    const Decimal prize = table->Prize;
    for (Client* player : players) {
        SCOPED_TRACE(player->userId);
        const bool winner = player == players[1];
        // A report after the end tells the result, each player at its index.
        UpdateSessionResponseMessage result = player->Report(0, true);
        ASSERT_TRUE(result.GameEnded);
        ASSERT_EQ(result.AllUsersWinningStatuses->size(), 3u);
        // The result lists are ordered by the player's index in the game, which need not be the
        // order in which the players searched, so the index is read from the device.
        const int index = player->Index();
        EXPECT_EQ(static_cast<GamesWinningStatus>((*result.AllUsersWinningStatuses)[index]),
                  winner ? GamesWinningStatus::Win : GamesWinningStatus::Lose);
        // The late report sent a score of 0, and the stored final score must stand all the same.
        EXPECT_EQ((*result.AllUsersScores)[index], scores.at(player));

        MoneyStatusData balance = player->Balance();
        // The winner gets the table's prize on top of the 15.00 left after the buy-in. The losers
        // stay at 15.00, and for everyone nothing remains in play.
        EXPECT_EQ(balance.Available, winner ? *Money("15.00").Add(prize) : Money("15.00"));
        EXPECT_EQ(balance.InPlay, Money("0"));

        auto history = player->Call<ResponseData<GameSessionHistoryResponse>>(
            [](auto done) { return VelmoraServices::GetGamesSessionsHistory(0, 10, done); });
        ASSERT_EQ(history.ServerCode, ErrorCodes::GENERAL_OK);
        // Exactly one row for each player, although every player reported three times, once of
        // them after the end.
        EXPECT_EQ(history.Data->TotalNumOfRecords, 1);
        ASSERT_EQ(history.Data->GameSessionHistoryItems->size(), 1u);
        const GameSessionHistoryItem& row = history.Data->GameSessionHistoryItems->front();
        EXPECT_EQ(row.GameId, gameId);
        // Compared by its text, as this status has its own type with names for display.
        EXPECT_EQ(ToString(row.WinningStatus), winner ? "Win" : "Lose");
        EXPECT_EQ(row.BuyIn, 5);
        EXPECT_EQ(row.RoomSize, 3);
        EXPECT_EQ(row.GroupGameSessionMessage->GroupGameId, groupId);
    }
}

// Traces one buy-in out and back: 7.35 becomes 6.35 available and 1.00 in play, then 7.35 and 0
// again after leaving.
TEST_F(PlatformEndToEndTest, AnUnregisterBeforeTheStartRefundsExactly) {
    Client& ann = Player("ann", "7.35");
    const std::string gameId = server->Rules().Catalog().Games().front().Id();
    // Ann is the only one to search for a table of three, so the group cannot fill and stays in
    // the registering state, where leaving is still possible.
    auto search = ann.Call<ResponseData<SearchOpponentsResponse>>(
        [&](auto done) { return VelmoraServices::SearchOppopents(Money("1.00"), 3, MoneyStatus::Real, gameId, done); });
    ASSERT_EQ(search.ServerCode, ErrorCodes::GENERAL_OK) << search.Message.value_or("");
    const std::string groupId = search.Data->GroupGameSession->GroupGameId.value_or("");
    EXPECT_EQ(search.Data->GroupGameSession->State, GroupGameState::Registering);
    MoneyStatusData waiting = ann.Balance();
    EXPECT_EQ(waiting.Available, Money("6.35"));
    EXPECT_EQ(waiting.InPlay, Money("1.00"));

    auto unregister = ann.Call<ResponseData<UnregisterFromGroupGameResponse>>(
        [&](auto done) { return VelmoraServices::UnregisterGame(groupId, done); });
    EXPECT_EQ(unregister.ServerCode, ErrorCodes::GENERAL_OK) << unregister.Message.value_or("");
    EXPECT_TRUE(unregister.Data->Done);
    MoneyStatusData after = ann.Balance();
    // Compares the text and not just the amount, so a refund that came back as 7.350 or 7.3499
    // would fail.
    EXPECT_EQ(after.Available.ToString(), "7.35");
    EXPECT_EQ(after.InPlay, Money("0"));
    // Leaving also has to detach the player from the group, not just return the money.
    EXPECT_FALSE(ann.Poll().GroupGameSession);
}

TEST_F(PlatformEndToEndTest, ADepositAndAWithdrawalChangeTheBalancesExactlyAndShowInTheHistories) {
    Client& ann = Player("ann", "20.00");
    // Read from the server, so the sums below start from the balance it really reports.
    const Decimal start = ann.Balance().Available;

    auto packages = ann.Call<ResponseData<std::vector<RealMoneyPackage>>>(
        [](auto done) { return VelmoraServices::GetRealMoneyPackages(done); });
    ASSERT_EQ(packages.ServerCode, ErrorCodes::GENERAL_OK);
    ASSERT_FALSE(packages.Data->empty());
    const RealMoneyPackage package = packages.Data->front();

    auto payment = ann.Call<ResponseData<PreProcessTransactionResponse>>(
        [&](auto done) { return VelmoraServices::PreProcessTransaction(package.Id.value_or(""), done); });
    ASSERT_EQ(payment.ServerCode, ErrorCodes::GENERAL_OK) << payment.Message.value_or("");
    // The player pays on the page that the server named.
    // The page is served over TLS on the money service's port.
    const std::string pageUrl = payment.Data->TransactionURL.value_or("");
    std::smatch address;
    // regex_match has to cover the whole address: the first group is the port, the second the path
    // with its leading slash. The match results point into pageUrl, which therefore has to be a
    // named string that outlives them.
    ASSERT_TRUE(std::regex_match(pageUrl, address, std::regex(R"(https://127\.0\.0\.1:(\d+)(/.*))"))) << pageUrl;
    httplib::SSLClient browser("127.0.0.1", std::stoi(address[1]));
    browser.enable_server_certificate_verification(false);
    // Fetching the page is the whole payment: the balance is expected to have risen right after
    // it, with no further step.
    const auto page = browser.Get(address[2].str());
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
    // The account gains the package's Amount, not its Price, and the two may differ. The history
    // check below compares the Price instead.
    const Decimal afterDeposit = *start.Add(*Decimal::Parse(package.Amount.value_or("")));
    EXPECT_EQ(ann.Balance().Available, afterDeposit);

    auto cashier = ann.Call<ResponseData<CashierParametersData>>(
        [](auto done) { return VelmoraServices::GetCashierParameters(done); });
    ASSERT_EQ(cashier.ServerCode, ErrorCodes::GENERAL_OK);
    // Makes sure that the 10.25 requested next lies above the minimum, so a refusal there would
    // not be about the limit.
    ASSERT_LE(cashier.Data->MinimumWithdrawAmount, Money("10.00"));

    auto withdrawal = ann.Call<ResponseData<AddPendingWithdrawTransactionResponseData>>([](auto done) {
        return VelmoraServices::AddPendingWithdrawTransaction("Ann Lee", "123456789", "ann@example.com", "10.25", done);
    });
    ASSERT_EQ(withdrawal.ServerCode, ErrorCodes::GENERAL_OK) << withdrawal.Message.value_or("");
    // The amount leaves the available balance as soon as the request is accepted, while the
    // withdrawal is still pending.
    EXPECT_EQ(ann.Balance().Available, *afterDeposit.Subtract(Money("10.25")));

    auto deposits = ann.Call<ResponseData<std::vector<DepositTransactionHistoryResponse>>>(
        [](auto done) { return VelmoraServices::GetDepositTransactionsHistory(done); });
    // One row only: the opening 20.00 was credited on the server directly and must not appear as a
    // deposit.
    ASSERT_EQ(deposits.Data->size(), 1u);
    TransactionHistory depositRow(deposits.Data->front());
    EXPECT_EQ(depositRow.Type, "Deposit");
    EXPECT_TRUE(depositRow.Succeeded);
    // Compared as decimals, so that the history and the package may write the same price
    // differently, such as 10 and 10.00.
    EXPECT_EQ(*Decimal::Parse(deposits.Data->front().Price.value_or("")), *Decimal::Parse(package.Price.value_or("")));
    // A deposit row joins what was paid and the chips received with a slash, while the withdrawal
    // row below shows its amount alone.
    EXPECT_EQ(depositRow.Amount,
              deposits.Data->front().Price.value_or("") + "/" + deposits.Data->front().ChipsCount.value_or(""));

    auto withdrawals = ann.Call<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>>(
        [](auto done) { return VelmoraServices::GetWithdrawTransactionHistory(done); });
    ASSERT_EQ(withdrawals.Data->size(), 1u);
    TransactionHistory withdrawalRow(withdrawals.Data->front());
    EXPECT_EQ(withdrawalRow.Type, "Withdraw");
    EXPECT_EQ(withdrawalRow.Amount, "10.25");
    EXPECT_EQ(withdrawalRow.PaymentMethod, "Paypal");
}

}  // namespace
