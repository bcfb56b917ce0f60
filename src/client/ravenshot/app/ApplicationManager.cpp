/*
 * Takes a game-start record through connecting, joining a room, seating two players and loading
 * the "main" scene, then reports scores until the game ends. Init must come first: it stores the
 * record and sets up the match and, unless the opponent is the computer, the realtime client. From
 * then on client events drive the flow, from the master server to the lobby, and from a joined
 * room to GoToMainScene, while ConnectToGame asks for the room in between. Flags shared with the
 * static functions live in a per-device State. Two loops run alongside, one reconnecting a lost
 * match and one sending scores.
 */
#include "client/ravenshot/app/ApplicationManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/core/ClientConfig.h"
#include "client/ravenshot/app/InitGameRequestExtensions.h"
#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/MenuShell.h"
#include "client/ravenshot/app/PlayerStats.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scenes.h"
#include "engine/Utf8.h"
#include "engine/Waits.h"
#include "engine/random/Random.h"

namespace Ravenshot {

namespace {

// Lives outside the manager, so the static accessors answer even when no manager exists, and the
// reporter and client factory can be set before Init runs.
struct Shared {
    engine::Ref<ApplicationManager> instance;
    engine::Event<const std::string&, int, int, int> playerFound;
    bool devServer = false;
    bool isReady = false;
    bool isPaused = false;
    bool isConnecting = false;
    bool waitingForFriend = false;
    bool ai = false;
    bool disconnected = false;
    bool waitingForOtherPlayer = false;
    ApplicationManager::Reporter reporter;
    ApplicationManager::ClientFactory clientFactory;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

// The master writes the scene name under this room property and the other client reads it, so both
// sides must use the same key.
constexpr const char* SceneKey = "scene";
constexpr int BotCountries[] = {271, 245, 237, 216, 186, 269, 255, 234, 23, 44,
                                52,  93,  73,  109, 115, 135, 129, 151, 170};

// Falls back in two steps: without a match or mode the aim type is 0, and without player data the
// default weapon of that aim type is returned.
std::int32_t LocalActiveWeapon() {
    MatchInformation* match = MatchInformation::Instance();
    const int aim = match && match->GameMode ? static_cast<int>(match->GameMode->GetAimType()) : 0;
    PlayerData* player = DataHolder::Player();
    return player ? player->GetActiveWeaponID(aim) : PlayerData::DefaultWeapons[static_cast<std::size_t>(aim)];
}

int LocalLevel() {
    const PlayerData* player = DataHolder::Player();
    return player ? player->Level() : 0;
}

// Gives null both for a missing key and for a value of another type, so a mistyped property from
// the other client is handled like one that was not sent. The result points into the table and
// must not outlive it.
template <class T>
const T* Property(const realtime::Table& table, std::string_view key) {
    const auto it = table.find(std::string(key));
    return it == table.end() ? nullptr : it->second.TryGet<T>();
}

int ModeAimType() {
    MatchInformation* match = MatchInformation::Instance();
    return match && match->GameMode ? static_cast<int>(match->GameMode->GetAimType()) : 0;
}

}  // namespace

engine::Event<const std::string&, int, int, int>& ApplicationManager::PlayerFound() { return State().playerFound; }
ApplicationManager* ApplicationManager::Instance() { return State().instance.Get(); }
bool ApplicationManager::DevServer() { return State().devServer; }
void ApplicationManager::SetDevServer(bool value) { State().devServer = value; }
bool ApplicationManager::IsReady() { return State().isReady; }
bool ApplicationManager::IsPaused() { return State().isPaused; }
bool ApplicationManager::Disconnected() { return State().disconnected; }
void ApplicationManager::SetDisconnected(bool disconnected) { State().disconnected = disconnected; }
bool ApplicationManager::IsConnecting() const { return State().isConnecting; }
void ApplicationManager::SetReporter(Reporter reporter) { State().reporter = std::move(reporter); }
void ApplicationManager::SetClientFactory(ClientFactory factory) { State().clientFactory = std::move(factory); }

// A time scale of 0 holds up everything that runs on scaled time. The countdown, the reconnect
// loop and the score loop wait in RealSeconds, so they go on while the match is paused.
void ApplicationManager::SetIsPaused(bool paused) {
    State().isPaused = paused;
    engine::Device::Current().Time().SetTimeScale(paused ? 0.0f : 1.0f);
}

// Has no effect before Init or in a game without a client; InitRealtime and ConnectToGame set the
// name from the player data anyway.
void ApplicationManager::SetLocalNickName(const std::string& name) {
    if (ApplicationManager* manager = Instance(); manager && manager->_client) manager->_client->SetNickName(name);
}

// Setup waits for Init, which brings the record; Instance does not return this object before then.
void ApplicationManager::Awake() {}

// The instance is cleared only if it is still this object, so destroying an old manager after a
// new one has registered leaves the new one in place. The hooks hold callbacks that capture this,
// so they must be dropped here.
void ApplicationManager::OnDestroy() {
    if (State().instance.Get() == this) State().instance = nullptr;
    _serviceHook = {};
    _stateHook = {};
    _eventHook = {};
    _refusedHook = {};
    _roomPropsHook = {};
}

::LevelManager& ApplicationManager::LevelManager() const {
    // Init calls this too, so a manager can be initialised only while "menu" or "splash" is the
    // active scene.
    if (!InScene("menu") && !InScene("splash")) throw std::runtime_error("Must be in menu or StartRavenshot scene.");
    return ::LevelManager::Of(GetDevice());
}

bool ApplicationManager::InScene(const char* name) const { return GetDevice().Scenes().ActiveSceneName() == name; }

// The local player is included: 1 means alone in the room, 2 a full match, and 0 no client or no
// room.
int ApplicationManager::PlayerCount() const {
    const realtime::Room* room = _client ? _client->CurrentRoom() : nullptr;
    return room ? static_cast<int>(room->players.size()) : 0;
}

// Within this class unsubscribe is true only with "Loading game", the last text before the match
// scene is loaded.
void ApplicationManager::Status(const std::string& text, bool unsubscribe) {
    ConnectionStatusChange.Raise(text, unsubscribe);
}

// Outside a room the property is dropped, not queued; values that must reach the next room belong
// in _pendingProperties.
void ApplicationManager::SetPlayerProperty(const std::string& key, realtime::Value value) {
    if (_client && _client->InRoom()) _client->SetLocalPlayerProperties(realtime::Table{{key, std::move(value)}});
}

// A null record is refused before anything changes. The rest resets the connection flags, builds a
// fresh match from the record and starts the client last, when the match its handlers use exists.
void ApplicationManager::Init(std::shared_ptr<InitGameRequest> record) {
    if (!record) throw std::invalid_argument("no game-start record");
    Shared& s = State();
    s.instance = this;
    // The object holds the connection, so it must survive the change from "splash" to "main".
    // Restart therefore has to destroy it explicitly.
    GetGameObject().DontDestroyOnLoad();
    s.isConnecting = false;
    s.waitingForOtherPlayer = false;

    MatchInformation::Dispose();
    ::LevelManager& levels = LevelManager();
    MatchInformation& match = MatchInformation::Create();
    match.GameMode = std::make_shared<MultiplayerMode>();
    match.Level = levels.GetMultiplayerLevel(InitGameRequestExtensions::GetLevelID(*record));
    // The level decides the aim type. LocalActiveWeapon and ModeAimType read it back through the
    // match, so it must be set before any weapon is chosen.
    match.GameMode->UsedAimType = match.Level.UsedAimType;

    s.waitingForFriend = false;
    s.ai = record->VsComp;
    s.devServer = false;
    s.isReady = true;
    // The local pointer is empty after this move; code below has to read _initRequest.
    _initRequest = std::move(record);
    // A game against the computer gets no client here, which is why the methods below test _client
    // before they use it.
    if (!_initRequest->VsComp) {
        _client = s.clientFactory ? s.clientFactory() : std::make_unique<realtime::Client>();
    }
    // The observer receives a plain pointer, null in a game without a client; ownership stays with
    // the manager.
    Observer::CreateInstance(_client.get());
    InitRealtime();
}

// Handlers are attached and the user, nickname, session and app id are set before the connect call
// at the end, so the connection starts with its identity complete and no state change goes
// unheard.
void ApplicationManager::InitRealtime() {
    if (_initRequest->VsComp || !_client) return;
    try {
        engine::Device& device = GetDevice();
        // The client is serviced once per frame for as long as this hook is held.
        _serviceHook = device.AddFrameHook(engine::FramePhase::AfterClock, [this] {
            if (_client) _client->Service();
        });
        _stateHook = _client->StateChanged.Add(
            [this](realtime::ClientState o, realtime::ClientState n) { OnStateChanged(o, n); });
        _eventHook = _client->EventReceived.Add([this](const realtime::EventData& e) { OnRoomEvent(e); });
        // A refused JoinOrCreate counts as a failed creation. Any other refused request, a rejoin
        // included, goes to OnJoinRoomFailed, which may open the connection again.
        _refusedHook =
            _client->RequestRefused.Add([this](realtime::Op op, realtime::ErrorCode code, const std::string& text) {
                if (op == realtime::Op::JoinOrCreate) {
                    OnCreateRoomFailed(static_cast<int>(code), text);
                } else {
                    OnJoinRoomFailed(static_cast<int>(code), text);
                }
            });
        _roomPropsHook = _client->RoomPropertiesChanged.Add([this](const realtime::Table& changes) {
            // The other client follows the master's scene.
            const auto* scene = Property<std::string>(changes, SceneKey);
            const realtime::Room* room = _client->CurrentRoom();
            // Only a change into the match scene: a property update that repeats it mid-match must not
            // load the match again.
            if (scene && *scene == "main" && !InScene("main") && room &&
                room->masterClientId != _client->LocalPlayer().actorNumber) {
                GetDevice().Scenes().LoadScene(*scene);
            }
        });
        _watchdog = StartTask(ReconnectIfNeeded());

        const auto local = InitGameRequestExtensions::GetLocalUser(*_initRequest);
        if (local) _client->SetUserId(local->UserId);
        // The room takes the nickname with the connection.
        if (const PlayerData* player = DataHolder::Player()) _client->SetNickName(player->Name);
        _client->SetSessionId(VelmoraServices::GetUserSessionId());
        _client->SetAppId(_initRequest->CloudAppId);
        // A server address in the record leads straight to that master server; an empty one goes
        // through the name server by region. ReconnectAndRejoin makes the same choice, so the two
        // must be kept in step.
        if (!_initRequest->ServerAddress.empty()) {
            _client->SetMasterServerAddress(_initRequest->ServerAddress);
            _client->ConnectToMasterServer();
        } else {
            _client->SetNameServerAddress(ClientConfig(device).RoomServer());
            _client->ConnectToRegionMaster(_initRequest->Region);
        }
    } catch (const std::exception& e) {
        GetDevice().Log().Error(e.what());
        throw;
    }
}

// Acts once per real second, and only during an online match flagged as disconnected. Ticks that
// fall into a running attempt do nothing, because ReconnectAndRejoin requires the client to be in
// the Disconnected state.
engine::Task ApplicationManager::ReconnectIfNeeded() {
    for (;;) {
        co_await engine::RealSeconds(1.0);
        if (MainSceneManager::Playing() && MainSceneManager::Online() && Disconnected()) ReconnectAndRejoin();
    }
}

// Only opens the connection. The rejoin itself follows in OnConnectedToMaster, once the master
// server is reached.
void ApplicationManager::ReconnectAndRejoin() {
    if (!_client) return;
    if (_client->State() == realtime::ClientState::Disconnected) {
        if (!_initRequest->ServerAddress.empty()) {
            _client->ConnectToMasterServer();
        } else {
            _client->ConnectToRegionMaster(_initRequest->Region);
        }
    }
}

void ApplicationManager::ReconnectVelmora(const std::string& roomName) {
    if (!_client || (!_client->InLobby() && _client->State() != realtime::ClientState::ConnectedToMasterServer)) {
        throw std::runtime_error("Not in lobby.");
    }
    _client->RejoinRoom(roomName);
}

// Asks for the room, or starts a bot match at once. A call during a running attempt is ignored.
// Success is not known on return: the match starts later from OnJoinedRoom or OnPlayerEnteredRoom,
// while a failure raised here clears the flags and is thrown on.
void ApplicationManager::ConnectToGame(bool withBot) {
    Shared& s = State();
    if (s.isConnecting) return;
    try {
        s.ai = withBot;
        realtime::Table properties;
        properties["weaponID"] = LocalActiveWeapon();
        properties["level"] = std::int32_t{1};
        properties["countryID"] = std::int32_t{109};
        const PlayerData* player = DataHolder::Player();
        if (player && player->Avatar && !player->Avatar->Empty()) properties["avatar"] = player->Avatar->EncodeToPNG();
        if (_client) {
            _client->SetNickName(player ? player->Name : std::string());
            if (_client->InRoom()) {
                _client->SetLocalPlayerProperties(properties);
            }
            // Kept for OnJoinedRoom, which sends them on entering the room; before that there is
            // no room to hold them.
            _pendingProperties = properties;
        }
        // Must be set before GoToMainScene can start an online match, as that method ignores
        // online calls without the flag.
        s.isConnecting = true;
        if (withBot) {
            GoToMainScene(true);
            return;
        }
        try {
            if (!_client || !_client->InLobby()) throw std::runtime_error("Not in lobby.");
            // A client that has already been in the room rejoins it by name. A first attempt joins
            // or creates, so whichever player arrives first makes the room and the other finds it
            // under the same RoomName.
            if (_wasInRoom) {
                ReconnectVelmora(_initRequest->RoomName);
            } else {
                realtime::RoomOptions options;
                // The limit is a single byte: without the cap at 255, a list of 256 sessions would
                // wrap to 0.
                options.maxPlayers =
                    static_cast<std::uint8_t>(std::min<std::size_t>(_initRequest->UsersSessions.size(), 255));
                options.playerTtl = _initRequest->PlayerTtl;
                options.emptyRoomTtl = _initRequest->EmptyRoomTtl;
                // The room is left out of listings, so players reach it by the name in their
                // record.
                options.isVisible = false;
                options.isOpen = true;
                options.cleanupCacheOnLeave = false;
                if (!_client->JoinOrCreateRoom(_initRequest->RoomName, options)) {
                    throw std::runtime_error("the room could not be asked for");
                }
            }
        } catch (const std::exception& e) {
            GetDevice().Log().Error(e.what());
            throw;
        }
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string("Error connecting to game: ") + e.what());
        // A failed connect must not leave the player stuck behind the connecting flag.
        s.isConnecting = false;
        s.waitingForOtherPlayer = false;
        throw;
    }
}

// Reached on a fresh connection, not on the way out of a room. A client that was in a room tries
// to rejoin it first; if there is nothing to rejoin or the request is not accepted, it enters the
// lobby, where ConnectToGame can ask for a room.
void ApplicationManager::OnConnectedToMaster() {
    State().disconnected = false;
    if (_wasInRoom && (MainSceneManager::Playing() || !_rejoinRoom.empty())) {
        if (_client->RejoinRoom(_rejoinRoom)) return;
    }
    _client->JoinLobby();
}

void ApplicationManager::OnCreatedRoom() { Status("Waiting for other player...", false); }

// Clearing isConnecting lets ConnectToGame be called again; with the flag still set it would
// return at once.
void ApplicationManager::OnCreateRoomFailed(int, const std::string& message) {
    State().isConnecting = false;
    State().waitingForOtherPlayer = false;
    const std::string text = "The room could not be created: " + message;
    GetDevice().Log().Error(text);
    Status(text, false);
}

void ApplicationManager::OnJoinRoomFailed(int, const std::string& message) {
    State().isConnecting = false;
    GetDevice().Log().Warning("joining the room failed: " + message);
    // With the connection still up the failure is only logged; a new connection is opened when the
    // link itself is gone.
    if (_client && !_client->IsConnected()) ReconnectAndRejoin();
}

void ApplicationManager::OnStateChanged(realtime::ClientState oldState, realtime::ClientState newState) {
    using realtime::ClientState;
    if (oldState == newState) return;
    switch (newState) {
        case ClientState::ConnectedToMasterServer:
            // Arriving from Leaving or Joining is not a new connection. LeaveRoom keeps _wasInRoom
            // and _rejoinRoom, so without this test a player who had just left could be sent back
            // into the same room.
            if (oldState != ClientState::Leaving && oldState != ClientState::Joining) OnConnectedToMaster();
            break;
        case ClientState::Joined:
            OnJoinedRoom();
            break;
        case ClientState::Disconnected:
            // A disconnect the client asked for itself must not set off the reconnect in
            // OnDisconnected.
            if (_client->LastDisconnectCause() != realtime::DisconnectCause::ClientDisconnect) {
                OnDisconnected(_client->LastDisconnectCause());
            }
            break;
        default:
            break;
    }
}

void ApplicationManager::OnRoomEvent(const realtime::EventData& event) {
    const realtime::Room* room = _client->CurrentRoom();
    if (event.code == realtime::EventCode::Join) {
        // The local player's own arrival is handled by OnJoinedRoom through the state change;
        // handling it here as well would take it for an opponent.
        if (event.sender == _client->LocalPlayer().actorNumber) return;
        const realtime::Player* player = room ? room->GetPlayer(event.sender) : nullptr;
        // If the room does not list the sender, an empty player is passed on; the handler uses
        // just the nickname, which is then blank.
        OnPlayerEnteredRoom(player ? *player : realtime::Player{});
    } else if (event.code == realtime::EventCode::Leave) {
        if (event.sender == _client->LocalPlayer().actorNumber) return;
        realtime::Player player;
        player.actorNumber = event.sender;
        OnPlayerLeftRoom(player);
    }
}

// Runs after a first join and after each rejoin. The second player to arrive starts the match from
// here; the first one is told by OnPlayerEnteredRoom.
void ApplicationManager::OnJoinedRoom() {
    Shared& s = State();
    s.disconnected = false;
    const realtime::Room* room = _client->CurrentRoom();
    GetDevice().Log().Info("joined room " + (room ? room->name : std::string()));
    // Being alone on a first join is taken as having created the room. The test must come before
    // _wasInRoom is set below, or it would never pass.
    if (room && room->players.size() == 1 && !_wasInRoom) OnCreatedRoom();
    _wasInRoom = true;
    _rejoinRoom = room ? room->name : std::string();
    // The ready flag goes back to false on each entry, so a value from before a rejoin does not
    // linger.
    realtime::Table properties = _pendingProperties;
    properties[std::string(Misc::Globals::IsPlayerReady)] = false;
    _client->SetLocalPlayerProperties(properties);
    // PlayerTtl is divided as an integer from milliseconds to whole seconds: 30000 gives 30, and
    // 1500 gives 1.
    StartWaitRoutine(_initRequest->PlayerTtl / 1000);
    if (PlayerCount() == 2) {
        // In "splash" two players mean the match can load. In another scene this is a return to a
        // running match, so it is only resumed.
        if (InScene("splash")) {
            SetPlayerProperty(std::string(Misc::Globals::RoomKeys::PlayerReadyToProceed), true);
            Status("Loading game", true);
            GoToMainScene(false);
        } else {
            SetIsPaused(false);
            SetPlayerProperty(std::string(Misc::Globals::RoomKeys::PlayerReadyToProceed), false);
        }
    } else if (PlayerCount() > 2) {
        // GoToMainScene holds the check that makes this client leave a room with more than two
        // players.
        GoToMainScene(false);
    }
    Observer::DispatchGameEvent(GameEvent::Connected, true);
    // An empty callback selects the periodic reports; only a callback marks a report as final.
    RestartReporter(nullptr);
}

void ApplicationManager::StartWaitRoutine(int seconds) {
    // One waiting routine per room: a rejoin replaces the earlier one.
    if (_waitRoutine.Running()) StopTask(_waitRoutine);
    _waitRoutine = StartTask(WaitForOtherPlayerRoutine(seconds));
}

// Ends when a second player is present or the time is up. Starting from 3 it shows 3, 2 and 1 at
// one-second steps and ends at 0; a start of 0 or less ends at the first pass without a text.
engine::Task ApplicationManager::WaitForOtherPlayerRoutine(int seconds) {
    int timer = seconds;
    for (;;) {
        if (timer <= 0 || PlayerCount() >= 2) {
            SetIsPaused(false);
            // Time ran out during a match with no opponent present, so the match is finished for
            // all. In "splash" the wait just stops.
            if (MainSceneManager::Playing() && PlayerCount() < 2) {
                Observer::DispatchGameEvent(GameEvent::MatchFinished, false, true, realtime::Receivers::All);
            }
            co_return;
        }
        Status("Waiting for other player..." + std::to_string(timer), false);
        --timer;
        co_await engine::RealSeconds(1.0);
    }
}

// In "splash" the arrival completes the pair and loads the match. In any other scene it is taken
// as the opponent's return: the game resumes and PlayerReconnected is sent.
void ApplicationManager::OnPlayerEnteredRoom(const realtime::Player& player) {
    GetDevice().Log().Info(SafeNickName(player.nickName) + " entered room");
    if (InScene("splash")) {
        State().waitingForOtherPlayer = false;
        SetPlayerProperty(std::string(Misc::Globals::RoomKeys::PlayerReadyToProceed), true);
        Status("Loading game", true);
        GoToMainScene(false);
    } else {
        SetIsPaused(false);
        SetPlayerProperty(std::string(Misc::Globals::RoomKeys::PlayerReadyToProceed), false);
        Observer::DispatchGameEvent(GameEvent::PlayerReconnected, false, {}, realtime::Receivers::All);
    }
}

// During a match the player may still come back, so the game pauses and the event carries
// PlayerTtl. In "menu" there is no match to hold, and the whole attempt is dropped.
void ApplicationManager::OnPlayerLeftRoom(const realtime::Player&) {
    if (MainSceneManager::Playing()) {
        Observer::DispatchGameEvent(GameEvent::PlayerLeftRoom, true, _initRequest->PlayerTtl);
        SetIsPaused(true);
    } else if (InScene("menu")) {
        LeaveRoom();
        CancelConnect();
    }
}

void ApplicationManager::OnDisconnected(realtime::DisconnectCause) {
    Observer::DispatchGameEvent(GameEvent::Disconnected, true, _initRequest->PlayerTtl);
    Status("Disconnected from game. Reconnecting...", false);
    // The flag keeps the once-a-second watchdog trying if the immediate attempt below does not
    // succeed; reaching the master server clears it.
    State().disconnected = true;
    ReconnectAndRejoin();
    SetIsPaused(true);
}

// Seats the players in the match and loads the scene. For a bot match it runs at once and leaves
// any room; for an online match it needs a current room with exactly two players. Errors are
// logged and thrown on.
void ApplicationManager::GoToMainScene(bool AI) {
    Shared& s = State();
    // The flag is cleared further down, so of several events that announce the same pair only the
    // first starts the match. A bot match does not depend on it.
    if (!s.isConnecting && !AI) return;
    try {
        MatchInformation* match = MatchInformation::Instance();
        if (match == nullptr) throw std::runtime_error("no match record");
        if (AI) {
            if (!_initRequest) throw std::runtime_error("no game-start record");
            s.waitingForOtherPlayer = false;
            s.isConnecting = false;
            s.ai = true;
            if (_client && _client->InRoom()) _client->LeaveRoom();
            // Stays empty in a game that has no client, so the local entry is then built without a
            // realtime player.
            std::optional<realtime::Player> local;
            if (_client) local = _client->LocalPlayer();
            match->Players.clear();
            match->Players.emplace_back(local, false, LocalActiveWeapon(), LocalLevel());
            match->Players.emplace_back(std::nullopt, true, InitGameRequestExtensions::GetCompWeaponID(*_initRequest),
                                        0);
            match->Players[1].Name = CommonUtils::GetRandomBotName();
            // The country is drawn only when someone listens; otherwise the random generator is
            // not advanced at this point.
            if (s.playerFound.HasListeners()) {
                const int country =
                    BotCountries[engine::Random::Current().Range(0, static_cast<int>(std::size(BotCountries)))];
                s.playerFound.Raise(match->Players[1].Name, LocalLevel(), country, match->Players[1].WeaponID);
            }
            LoadMainSceneMultiplayer();
            return;
        }
        const realtime::Room* room = _client ? _client->CurrentRoom() : nullptr;
        if (room == nullptr) return;
        if (room->players.size() > 2) {
            // Two players make a match; a third one cannot be seated, so this client goes.
            s.isConnecting = false;
            s.waitingForOtherPlayer = false;
            GetDevice().Log().Warning("the room holds more than two players; leaving it");
            Status("The room is full. Please try again.", false);
            _wasInRoom = false;
            _rejoinRoom.clear();
            _client->LeaveRoom();
            return;
        }
        s.waitingForOtherPlayer = false;
        s.isConnecting = false;
        s.ai = false;
        std::vector<realtime::Player> list;
        for (const auto& [actor, player] : room->players) list.push_back(player);
        match->Players.clear();
        for (const auto& p : list) match->Players.emplace_back(p, false, 0, 0);
        if (list.size() < 2) return;
        // The match keeps the room's player order, so the local player may sit at either index. If
        // the local user id is second in the list, localIndex is 1 and otherIndex 0.
        const std::size_t localIndex = list[0].userId == _client->LocalPlayer().userId ? 0 : 1;
        const std::size_t otherIndex = 1 - localIndex;
        // The local entry is built from this device's own data, not from the properties sent to
        // the room.
        match->Players[localIndex] = PlayerInfo(list[localIndex], false, LocalActiveWeapon(), LocalLevel());
        const realtime::Table& props = list[otherIndex].properties;
        // What the other client sent is bounded before use: an unsuitable weapon becomes the
        // default, a level of 5000 becomes 1000, and a missing or mistyped level becomes 1.
        const std::int32_t weapon = PeerWeapon(Property<std::int32_t>(props, "weaponID"), ModeAimType());
        const auto* level = Property<std::int32_t>(props, "level");
        PlayerInfo other(list[otherIndex], false, weapon, level ? std::clamp(*level, 0, 1000) : 1);
        other.Name = SafeNickName(list[otherIndex].nickName);
        other.Avatar = PeerAvatar(Property<realtime::Bytes>(props, "avatar"));
        match->Players[otherIndex] = std::move(other);
        LoadMainSceneMultiplayer();
    } catch (const std::exception& e) {
        GetDevice().Log().Error(e.what());
        throw;
    }
}

void ApplicationManager::LoadMainSceneMultiplayer() {
    // Set on both clients, also on the one that loads later: the handlers for leaving,
    // disconnecting and reconnecting choose their behaviour by this flag.
    MainSceneManager::SetPlaying(true);
    if (State().ai || !_client) {
        GetDevice().Scenes().LoadScene("main");
        return;
    }
    const realtime::Room* room = _client->CurrentRoom();
    // Only the master loads here and publishes the scene. The other client returns without loading
    // and follows when the room property reaches the handler set in InitRealtime.
    if (room && room->masterClientId == _client->LocalPlayer().actorNumber) {
        _client->SetRoomProperties(realtime::Table{{SceneKey, std::string("main")}});
        GetDevice().Scenes().LoadScene("main");
    }
}

void ApplicationManager::GoToTutorial() {
    MatchInformation* match = MatchInformation::Instance();
    // Unlike GoToMainScene, which throws without a match, the tutorial creates one and needs no
    // earlier Init.
    if (match == nullptr) match = &MatchInformation::Create();
    auto mode = std::make_shared<Tutorial>();
    mode->StartBotGamesAfterTutorial = PlayerStats::Matches() == 0;
    match->GameMode = mode;
    match->Level = ::LevelManager::Instance().GetSingleplayerlevel(0);
    match->Players.clear();
    std::optional<realtime::Player> local;
    if (_client) local = _client->LocalPlayer();
    match->Players.emplace_back(local, false, 101, LocalLevel());
    // The scene stays out of the room's properties, so another client in a room is not drawn
    // along.
    StartTask(LoadSceneAfterPause("main", 0, false));
}

void ApplicationManager::GoToPractice(std::int32_t weaponID) {
    MatchInformation* match = MatchInformation::Instance();
    if (match == nullptr) match = &MatchInformation::Create();
    match->GameMode = std::make_shared<PracticeMode>();
    // The weapon number picks the level: 250 gives level 6, 305 gives level 11, and 150 gives
    // TestLevelID. The level in turn sets the aim type below.
    const std::int32_t levelId = weaponID >= 200 && weaponID <= 299 ? 6 : weaponID >= 300 ? 11 : TestLevelID;
    match->Level = ::LevelManager::Instance().GetMultiplayerLevel(levelId);
    match->GameMode->UsedAimType = match->Level.UsedAimType;
    match->Players.clear();
    std::optional<realtime::Player> local;
    if (_client) local = _client->LocalPlayer();
    match->Players.emplace_back(local, false, weaponID, LocalLevel());
    StartTask(LoadSceneAfterPause("main", 0, false));
}

// The name is taken by value because the coroutine goes on after the caller's string may be gone.
engine::Task ApplicationManager::LoadSceneAfterPause(std::string sceneName, double pause, bool throughRoom) {
    co_await engine::Seconds(pause);
    LoadScene(sceneName, throughRoom);
}

// With throughRoom the name is also published to the room, but the handler on the other client
// reacts only to "main".
void ApplicationManager::LoadScene(const std::string& scene, bool throughRoom) {
    if (throughRoom && _client && _client->InRoom()) {
        _client->SetRoomProperties(realtime::Table{{SceneKey, scene}});
    }
    GetDevice().Scenes().LoadScene(scene);
}

void ApplicationManager::CancelConnect() {
    Shared& s = State();
    // Leaves only while alone; a room that already holds two players is kept. Both rejoin fields
    // are cleared first, so a later connection does not lead back to the abandoned room.
    if (_client && _client->InRoom() && PlayerCount() < 2) {
        _wasInRoom = false;
        _rejoinRoom.clear();
        _client->LeaveRoom();
    }
    s.waitingForOtherPlayer = false;
    s.isConnecting = false;
    s.waitingForFriend = false;
    // This ends all of the manager's tasks, so the watchdog and the score loop stop along with the
    // countdown. The loop flag is reset by hand, since a stopped loop no longer does it.
    StopAllTasks();
    _updateVelmoraRunning = false;
}

void ApplicationManager::LeaveRoom() {
    Shared& s = State();
    s.isConnecting = false;
    s.waitingForFriend = false;
    s.waitingForOtherPlayer = false;
    if (InScene("main")) {
        // In an online match this only leaves the room and changes no scene; without a room
        // "splash" is loaded directly.
        if (MainSceneManager::Online() && _client && _client->InRoom()) {
            _client->LeaveRoom();
        } else {
            GetDevice().Scenes().LoadScene("splash");
        }
        return;
    }
    if (_client && _client->InRoom()) _client->LeaveRoom();
    if (MenuShell::CurrentWindow() == MenuShell::WindowType::Lobby) {
        MenuShell::ShowWindow(MenuShell::WindowType::Modes, MenuShell::WindowShowMode::ReplacePrevious, {});
    }
}

void ApplicationManager::Restart() {
    MatchInformation::Dispose();
    State().isReady = false;
    engine::Device& device = GetDevice();
    // Loading a scene alone would not remove this object, because Init marked it to survive scene
    // changes.
    device.Destroy(&GetGameObject());
    device.Scenes().LoadScene("splash");
}

void ApplicationManager::Exit() { GetDevice().Quit(); }

// The callback turns the next report into the final one and later receives the result. The
// periodic loop is replaced, not run beside it.
void ApplicationManager::ForceVelmoraUpdate(std::function<void(GamesWinningStatus)> onComplete) {
    RestartReporter(std::move(onComplete));
}

// One reporter at a time: two loops would overwrite each other's _response, _replied and
// _userGameEnded.
void ApplicationManager::RestartReporter(std::function<void(GamesWinningStatus)> onComplete) {
    if (_velmoraUpdateRunner.Running()) StopTask(_velmoraUpdateRunner);
    _velmoraUpdateRunner = StartTask(UpdateVelmoraServerService(std::move(onComplete)));
}

double ApplicationManager::ReportedScore(bool inSplash, float currentScore, float localDecisive, float otherDecisive) {
    if (inSplash) return 0;
    double score = std::trunc(static_cast<double>(currentScore));
    if (localDecisive > otherDecisive) score += 10;
    return score;
}

GamesWinningStatus ApplicationManager::ResultOf(const std::optional<UpdateSessionResponseMessage>& reply,
                                                int localIndex) {
    // Local totals prove nothing about money: without the platform's status the result is pending.
    if (!reply || reply->GameCanceled || !reply->AllUsersWinningStatuses || localIndex < 0 ||
        static_cast<std::size_t>(localIndex) >= reply->AllUsersWinningStatuses->size()) {
        return GamesWinningStatus::None;
    }
    const std::int32_t status = (*reply->AllUsersWinningStatuses)[static_cast<std::size_t>(localIndex)];
    // Only 0 to 3 are turned into a result; a status of 7 reads as None instead of an undefined
    // enum value.
    if (status < 0 || status > 3) return GamesWinningStatus::None;
    return static_cast<GamesWinningStatus>(status);
}

// Sends the score every three real seconds. Without a callback it goes on until a reply says the
// game has ended; with one it repeats the final report until it is confirmed, then hands over the
// result and stops.
engine::Task ApplicationManager::UpdateVelmoraServerService(std::function<void(GamesWinningStatus)> onComplete) {
    _updateVelmoraRunning = true;
    while (_updateVelmoraRunning) {
        float localDecisive = 0, otherDecisive = 0, current = 0;
        const bool inSplash = InScene("splash");
        if (MatchInformation* match = MatchInformation::Instance(); match && !inSplash) {
            // Both players are fetched before any value is copied, so if either is missing all
            // three numbers stay 0 and a report is still sent.
            try {
                const PlayerInfo& me = match->GetLocalPlayer();
                const PlayerInfo& them = match->GetSecondPlayer();
                current = me.CurrentScore;
                localDecisive = me.DecisiveShot;
                otherDecisive = them.DecisiveShot;
            } catch (const std::exception& e) {
                GetDevice().Log().Warning(std::string("score report without players: ") + e.what());
            }
        }
        const double score = ReportedScore(inSplash, current, localDecisive, otherDecisive);
        // Cleared before sending, so that a reply to an earlier report cannot confirm this one.
        _response.reset();
        _replied = false;
        _userGameEnded = static_cast<bool>(onComplete);
        // Read again on each pass, so a reporter set in the meantime takes over with the next
        // report. The local copy also keeps the callable alive while the report is awaited.
        Reporter reporter = State().reporter;
        if (!reporter) {
            reporter = [](std::string groupId, double s, bool ended, ReplyCallback<UpdateSessionResponseMessage> cb) {
                return VelmoraServices::UpdateUserSession(std::move(groupId), s, ended, std::move(cb));
            };
        }
        engine::Task report =
            reporter(_initRequest->GroupId, score, _userGameEnded,
                     [this](std::optional<UpdateSessionResponseMessage> reply) { OnUpdateUserSession(reply); });
        co_await report;
        if (onComplete) {
            // Checks what OnUpdateUserSession stored during the wait; no reply at all leaves
            // _response empty and counts as unconfirmed.
            const bool confirmed = _response && _response->ServerCode == ErrorCodes{1} && _response->Done;
            if (!confirmed) {
                // The final report must reach the platform: try again after the period.
                GetDevice().Log().Warning("the final score report was not confirmed; sending it again");
                co_await engine::RealSeconds(3.0);
                // The loop condition is tested again after continue, so the flag must be true for
                // the retry to happen.
                _updateVelmoraRunning = true;
                continue;
            }
            const auto localUser = InitGameRequestExtensions::GetLocalUser(*_initRequest);
            // With no local user in the record the index is -1, for which ResultOf returns None.
            const int index = localUser ? localUser->Index : -1;
            onComplete(ResultOf(_response, index));
            _updateVelmoraRunning = false;
            co_return;
        }
        co_await engine::RealSeconds(3.0);
    }
}

void ApplicationManager::OnUpdateUserSession(const std::optional<UpdateSessionResponseMessage>& reply) {
    // Stored even when the reply is missing or refused, because the reporting loop judges success
    // from it.
    _response = reply;
    _replied = true;
    if (!reply || reply->ServerCode != ErrorCodes{1} || !reply->Done) {
        GetDevice().Log().Error("Error while updating velmora server");
        return;
    }
    // The platform can end a match that is still running here. The pause is lifted first, then
    // MatchFinished is sent if a match is playing or still loading from "splash".
    if (reply->GameEnded) {
        SetIsPaused(false);
        if (MainSceneManager::Playing() || InScene("splash")) {
            Observer::DispatchGameEvent(GameEvent::MatchFinished, false, true, realtime::Receivers::All);
        }
        if (!_userGameEnded) _updateVelmoraRunning = false;
    }
    // An accepted reply to a final report stops the loop even without GameEnded, whereas periodic
    // reports stop only when the game has ended.
    if (_userGameEnded) _updateVelmoraRunning = false;
}

// Returns the claimed weapon only if it suits the match's aim type, otherwise that type's default.
// A null claim also gives the default.
std::int32_t ApplicationManager::PeerWeapon(const std::int32_t* claimed, int aimType) {
    // The clamp keeps the index inside the three aim types that DefaultWeapons is read for.
    aimType = std::clamp(aimType, 0, 2);
    const std::int32_t fallback = PlayerData::DefaultWeapons[static_cast<std::size_t>(aimType)];
    if (claimed == nullptr) return fallback;
    // With weapon data loaded, the weapon must exist and have the right aim type. Without it the
    // number range decides.
    if (DataHolder::GameWeapons()) {
        const Weapon* weapon = DataHolder::FindWeapon(*claimed);
        return weapon && static_cast<int>(weapon->AimType) == aimType ? *claimed : fallback;
    }
    // Each aim type has its own hundred: type 1 accepts 200 to 299, so a claimed 250 is kept and
    // 310 falls back to the default.
    const std::int32_t low = (aimType + 1) * 100;
    return *claimed >= low && *claimed < low + 100 ? *claimed : fallback;
}

// Null stands for no avatar, whether nothing was sent, the data is too large or it does not
// decode. The size is checked first, so oversized data is never decoded.
std::shared_ptr<engine::Texture> ApplicationManager::PeerAvatar(const realtime::Bytes* bytes) {
    if (bytes == nullptr || bytes->empty()) return nullptr;
    engine::Log& log = engine::Device::Current().Log();
    if (bytes->size() > MaxAvatarBytes) {
        log.Warning("the other player's avatar is over 64 KB; shown without one");
        return nullptr;
    }
    std::string why;
    auto texture = engine::Texture::Decode(*bytes, &why);
    if (!texture) {
        log.Warning("the other player's avatar is not a picture; shown without one");
        return nullptr;
    }
    return std::make_shared<engine::Texture>(std::move(*texture));
}

// Cleans a name from the other client for display and logs: control characters are dropped, '<' is
// replaced and the length is capped in bytes.
std::string ApplicationManager::SafeNickName(const std::string& name) {
    // Whole characters only, so the cap never splits one; a broken sequence reads as U+FFFD.
    std::string out;
    for (std::size_t at = 0; at < name.size();) {
        const engine::Utf8::Char c = engine::Utf8::Decode(name, at);
        at += c.length;
        // Codes below 0x20, line breaks and tabs among them, vanish without a replacement.
        if (c.code < 0x20) continue;
        std::string piece;
        if (c.code == U'<') {
            piece = "\xEF\xBC\x9C";  // a full-width '<' can open no markup
        } else {
            engine::Utf8::Append(piece, c.valid ? c.code : engine::Utf8::kReplacement);
        }
        // The cap counts bytes of the output, not of the input: "a<b" takes 1 + 3 + 1 = 5 bytes.
        // The first piece that does not fit ends the name, even if a shorter one follows.
        if (out.size() + piece.size() > MaxNickNameBytes) break;
        out += piece;
    }
    return out;
}

}  // namespace Ravenshot
