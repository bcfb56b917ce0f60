/*
 * Runs the two servers and steers the devices through sign-up, funding and seating by synchronous
 * calls. Ask is the common path: it steps one device until the reply comes and turns a missing,
 * refused or empty one into MatchError, so callers handle only good data. A device must be signed
 * up before it can poll a balance, deposit or search as its account. Seat then combines the
 * searches, the session polls and the cached catalogue into the game-start records, after which
 * StepUntil runs the devices together.
 */
#include "harness/MatchHarness.h"

#include <random>
#include <string_view>
#include <thread>
#include <utility>

#include "client/catalogue/GamesInfoManager.h"
#include "client/core/ClientConfig.h"
#include "client/services/CustomCertificateHandler.h"
#include "client/services/VelmoraServices.h"
#include "engine/web/BlockingGet.h"
#include "realtime/LogSink.h"

namespace harness {

namespace {

// A password of the account's own: nothing built in, never written anywhere.
std::string NewPassword() {
    // Leaves out l, o, I, O, 0 and 1, which are easily confused. That makes 56 characters, and
    // since the distribution includes both bounds, the upper one is size minus one, 55.
    static constexpr std::string_view kAlphabet = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string password;
    for (int i = 0; i < 20; ++i) password += kAlphabet[pick(entropy)];
    return password;
}

std::string Refusal(const char* what, ErrorCodes code, const std::optional<std::string>& message) {
    return std::string(what) + " was refused (code " + std::to_string(static_cast<int>(code)) +
           "): " + message.value_or("no message");
}

// Turns the end of the load into flags that a stepping loop can watch: done is set on success and
// on failure, and error is non-empty when the exception carried a text. All three references must
// outlive the task, which is why GameInfo stops it before its locals go.
engine::Task LoadCatalogue(GamesInfoManager& catalogue, std::string& error, bool& done) {
    try {
        co_await catalogue.LoadGameInfo();
    } catch (const std::exception& e) {
        error = e.what();
    }
    done = true;
}

}  // namespace

MatchHarness::MatchHarness(MatchOptions options) : _options(std::move(options)) {
    // Checked before remove_all, which deletes everything under the path it is given. The
    // error_code overload keeps that deletion from throwing.
    if (_options.folder.empty()) throw MatchError("A match needs a folder");
    std::error_code ignored;
    std::filesystem::remove_all(_options.folder, ignored);
    std::filesystem::create_directories(_options.folder);
    try {
        realtime::ServerOptions roomOptions;
        roomOptions.log = [](realtime::LogLevel level, std::string_view text) {
            if (level >= realtime::LogLevel::Warning) realtime::LogToStderr(level, text);
        };
        _rooms = std::make_unique<realtime::Server>(std::move(roomOptions));
        // Its address goes into the peer's settings, and the peer's room endpoints into it.
        _rooms->Bind();
        sandbox::PlatformOptions peerOptions;
        peerOptions.dataDir = _options.folder / "peer";
        peerOptions.settingsFile = SettingsFile();
        peerOptions.ports = {0, 0, 0, 0, 0};
        peerOptions.roomServerAddress = _rooms->Address();
        if (_options.peerClock) peerOptions.clock = _options.peerClock;
        _peer = std::make_unique<sandbox::PlatformServer>(std::move(peerOptions));
        _peer->Start();
        // The servers need each other's addresses, so the order is fixed: Bind yields the room
        // address for the peer's options, the started peer yields the auth URL, and the room
        // server starts last, already knowing it.
        _rooms->SetAuthUrl(_peer->Settings().roomAuthUrl);
        _rooms->Start();
    } catch (const std::exception& e) {
        // A throw from the constructor skips ~MatchHarness; the members are then destroyed in
        // reverse order, the peer before the room server.
        throw MatchError(std::string("The match's servers did not start: ") + e.what());
    }
}

MatchHarness::~MatchHarness() {
    // The devices' sockets go before the servers they talk to.
    _devices.clear();
    if (_rooms) _rooms->Stop();
    if (_peer) _peer->Stop();
}

MatchDevice& MatchHarness::AddDevice(const std::string& name) {
    // The name also becomes the folder under "devices", so two devices sharing one would share
    // data and prefs.
    for (const auto& device : _devices) {
        if (device->Name() == name) throw MatchError("The match already has a device " + name);
    }
    // Held by unique_ptr so that the returned reference stays valid when the vector grows.
    _devices.push_back(std::make_unique<MatchDevice>(name, _options.folder / "devices" / name, SettingsFile()));
    return *_devices.back();
}

template <class T, class Start>
T MatchHarness::Ask(MatchDevice& device, const char* what, Start start) {
    // Blocks until the reply or the frame limit, so the start lambdas may capture the caller's
    // locals by reference. The three checks below run in this order because each reads what the
    // one before proved present.
    std::optional<ResponseData<T>> reply = device.Call<ResponseData<T>>(start, _options.replyFrames);
    if (!reply) throw MatchError(std::string(what) + " of " + device.Name() + " got no reply (see its log)");
    if (reply->ServerCode != ErrorCodes::GENERAL_OK) throw MatchError(Refusal(what, reply->ServerCode, reply->Message));
    if (!reply->Data) throw MatchError(std::string(what) + " of " + device.Name() + " carried no data");
    return std::move(*reply->Data);
}

void MatchHarness::SignUp(MatchDevice& device, const std::string& userName) {
    device.userName = userName;
    device.password = NewPassword();
    UserData user;
    user.Name = userName;
    user.Email = userName + "@example.com";
    user.CountryOfResidence = "IL";
    Ask<AuthenticationResponse>(device, "The registration", [&](auto done) {
        return VelmoraServices::RegisterUser(userName, device.password, user, done);
    });
    AuthenticationResponse login = Ask<AuthenticationResponse>(
        device, "The login", [&](auto done) { return VelmoraServices::Login(userName, device.password, done); });
    // Authenticated alone is not enough: both ids are dereferenced below, and later calls act
    // under them.
    if (!login.Authenticated || !login.SessionId || !login.UserData || !login.UserData->Id) {
        throw MatchError("The login of " + userName + " did not authenticate");
    }
    device.userId = *login.UserData->Id;
    device.sessionId = *login.SessionId;
    // Call opens a scope for the operations started through Ask; this one is called directly and
    // needs its own.
    engine::Device::Scope scope(device.Device());
    VelmoraServices::Inititate(device.userId, device.sessionId);
}

engine::Decimal MatchHarness::Balance(MatchDevice& device) {
    SessionDataResponse data = Ask<SessionDataResponse>(device, "The session poll", [](auto done) {
        return VelmoraServices::GetSessionData(std::nullopt, MoneyStatus::Real, done);
    });
    if (!data.RealMoneyStatus) throw MatchError("The session poll of " + device.Name() + " carried no balance");
    return data.RealMoneyStatus->Available;
}

// Repeats deposits of one package until the polled balance reaches the amount. From 0 towards 120
// with a largest package of 50 credited in full, the balance goes 50, 100, 150: three payments,
// and the surplus stays. A balance that already suffices makes no payment.
void MatchHarness::Fund(MatchDevice& device, const engine::Decimal& amount) {
    std::vector<RealMoneyPackage> packages = Ask<std::vector<RealMoneyPackage>>(
        device, "The package list", [](auto done) { return VelmoraServices::GetRealMoneyPackages(done); });
    // The largest package: the fewest payments.
    const RealMoneyPackage* largest = nullptr;
    engine::Decimal largestAmount;
    for (const RealMoneyPackage& package : packages) {
        const std::optional<engine::Decimal> credited = engine::Decimal::Parse(package.Amount.value_or(""));
        // A package without an id, or whose amount does not parse or is not positive, is passed
        // over. The strict comparison keeps the first of equal packages. largest points into
        // packages, which must therefore stay unchanged until the loop below ends.
        if (package.Id && credited && credited->Sign() > 0 && (!largest || *credited > largestAmount)) {
            largest = &package;
            largestAmount = *credited;
        }
    }
    if (!largest) throw MatchError("The platform offers no package to deposit");
    // Each payment must add to the money; so the loop ends.
    for (engine::Decimal before = Balance(device); before < amount;) {
        PreProcessTransactionResponse page = Ask<PreProcessTransactionResponse>(device, "The deposit", [&](auto done) {
            return VelmoraServices::PreProcessTransaction(*largest->Id, done);
        });
        if (!page.TransactionURL) throw MatchError("The deposit named no payment page");
        // As the player's browser loads it: over TLS, the platform's key pinned.
        const engine::web::Response loaded = engine::web::BlockingGet(
            *page.TransactionURL, 10,
            CustomCertificateHandler(CustomCertificateHandler::PUB_KEY(device.Device())).Validator());
        // Failed covers a request that brought no usable answer; the status check also turns away
        // an answer other than 200.
        if (loaded.Failed() || loaded.status != 200) {
            throw MatchError("The payment page did not load (status " + std::to_string(loaded.status) +
                             "): " + loaded.error);
        }
        // The credit has to show in this single poll after the page has loaded; there is no second
        // look.
        const engine::Decimal after = Balance(device);
        if (after <= before) throw MatchError("The payment page of " + device.Name() + " added no money");
        before = after;
    }
}

// Scans the offers once, keeping the lowest buy-in for the exact room size. For size 2 and offers
// of 5 (size 2), 1 (size 4) and 3 (size 2), it takes 5, skips 1 and ends with 3. Equal buy-ins
// keep the earlier offer.
MatchTable MatchHarness::CheapestTable(MatchDevice& device, const std::string& gameId, std::int32_t roomSize) {
    GameOptionsResponse options = Ask<GameOptionsResponse>(device, "The game's options", [&](auto done) {
        return VelmoraServices::GetGameOptions(gameId, MoneyStatus::Real, done);
    });
    std::optional<MatchTable> cheapest;
    for (const GameOptionsMetadata& offer : options.GamesOptions.value_or(std::vector<GameOptionsMetadata>{})) {
        if (offer.RoomSize == roomSize && (!cheapest || offer.BuyIn < cheapest->buyIn)) {
            cheapest = MatchTable{gameId, offer.BuyIn, roomSize};
        }
    }
    if (!cheapest) throw MatchError("The game " + gameId + " has no table for " + std::to_string(roomSize));
    return *cheapest;
}

const GameInfoMessage& MatchHarness::GameInfo(MatchDevice& device, const std::string& gameId) {
    // Whichever device asks first loads the catalogue for the whole match; later calls send
    // nothing. Entries are never erased, and a std::map keeps its elements in place, so the
    // returned reference lasts as long as the harness.
    if (_catalogue.empty()) {
        engine::Device::Scope scope(device.Device());
        const ClientConfig config(device.Device());
        GamesInfoManager catalogue("https://" + config.ServerHost(), config.GamesMetadataPort());
        std::string error;
        bool done = false;
        engine::TaskHandle handle = device.Device().StartTask(LoadCatalogue(catalogue, error, done));
        for (int i = 0; i < _options.replyFrames && !done; ++i) device.Step();
        // Must precede every exit below, since the task refers to catalogue, error and done on
        // this stack frame.
        device.Device().StopTask(handle);
        if (!done) throw MatchError("The catalogue never came");
        if (!error.empty()) throw MatchError("The catalogue did not load: " + error);
        for (const auto& [name, game] : catalogue.GameInfos) {
            // Re-keyed from the manager's own key to the game id, which callers search by; entries
            // without an id are dropped.
            if (game.GameId) _catalogue[*game.GameId] = game;
        }
    }
    const auto found = _catalogue.find(gameId);
    if (found == _catalogue.end()) throw MatchError("The catalogue has no game " + gameId);
    return found->second;
}

GroupGameSessionMessage MatchHarness::PollUntilPlaying(MatchDevice& device, const std::string& groupId) {
    // Each round is one poll and then one frame for every device, the polling one included. The
    // limit counts polls, not frames, as Ask may step this device many times for each reply.
    for (int poll = 0; poll < _options.seatPolls; ++poll) {
        SessionDataResponse data = Ask<SessionDataResponse>(device, "The session poll", [](auto done) {
            return VelmoraServices::GetSessionData(std::nullopt, MoneyStatus::Real, done);
        });
        // An absent group id also compares unequal, so it counts as a lost seat. This comes before
        // the state checks, which would otherwise judge another group.
        if (!data.GroupGameSession || data.GroupGameSession->GroupGameId != groupId) {
            throw MatchError(device.Name() + " lost its seat in group " + groupId);
        }
        if (data.GroupGameSession->State == GroupGameState::Playing) return *data.GroupGameSession;
        if (data.GroupGameSession->State == GroupGameState::Canceled) {
            throw MatchError("The group " + groupId + " was cancelled");
        }
        // Others' frames between this player's polls.
        for (const auto& other : _devices) other->Step();
    }
    throw MatchError("The group " + groupId + " of " + device.Name() + " was not playing after " +
                     std::to_string(_options.seatPolls) + " polls");
}

// Works in separate passes: all players search, all poll until playing, and only then are records
// written. A failure in the first two leaves every data manager untouched, though seats already
// taken at the platform are not given back here.
GroupGameSessionMessage MatchHarness::Seat(const std::vector<MatchDevice*>& players, const MatchTable& table) {
    if (players.empty()) throw MatchError("A table needs players");
    std::string groupId;
    for (MatchDevice* player : players) {
        SearchOpponentsResponse search = Ask<SearchOpponentsResponse>(*player, "The search", [&](auto done) {
            return VelmoraServices::SearchOppopents(table.buyIn, table.roomSize, MoneyStatus::Real, table.gameId, done);
        });
        if (!search.GroupGameSession || !search.GroupGameSession->GroupGameId) {
            throw MatchError("The search of " + player->Name() + " seated it nowhere");
        }
        const std::string& seatedAt = *search.GroupGameSession->GroupGameId;
        // The first player's group sets the mark for the rest. With seats at A, A and B, the third
        // player throws, naming B and A.
        if (groupId.empty()) groupId = seatedAt;
        if (seatedAt != groupId) {
            throw MatchError(player->Name() + " was seated at group " + seatedAt + ", not at " + groupId);
        }
    }
    const GameInfoMessage& game = GameInfo(*players.front(), table.gameId);
    // Every player's group first: no device gets a record unless all of them can.
    std::vector<GroupGameSessionMessage> groups;
    for (MatchDevice* player : players) groups.push_back(PollUntilPlaying(*player, groupId));
    // The record the lobby builds when its countdown ends, by the same builder.
    for (std::size_t i = 0; i < players.size(); ++i) {
        engine::Device::Scope scope(players[i]->Device());
        // groups[i] is what players[i] itself polled last, so each record reflects that device's
        // own view of the group.
        players[i]->Data().InitGameRequest(game, groups[i]);
    }
    return groups.front();
}

bool MatchHarness::StepUntil(const std::function<bool()>& done, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        if (done()) return true;
        for (const auto& device : _devices) device->Step();
        // The servers' threads get the processor between rounds.
        std::this_thread::yield();
    }
    // Tests once more, since the last round may have met the condition. With rounds at 3, done
    // runs at most four times; with 0 it still runs once and no device steps.
    return done();
}

}  // namespace harness
