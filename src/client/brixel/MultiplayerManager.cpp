/*
 * Takes a device from a named room to a running game scene and keeps its room connection alive.
 * Initiate starts a task that polls the game-start record; StartGame then prepares the refill
 * stream, subscribes to a new room client and connects it. Joining the room leads, a frame later,
 * to a scene request, and room events flow on through OnGameEvent and OnConnectionEvent. A lost
 * connection starts a retry task, and the reconnecting flag keeps a second one from starting
 * beside it. DropClient ends this by setting _leaving, which the state handler and the retry task
 * both check.
 */
#include "client/brixel/MultiplayerManager.h"

#include <exception>
#include <stdexcept>

#include "client/brixel/RandomSeed.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Waits.h"
#include "engine/ui/Text.h"
#include "realtime/Room.h"

namespace {
struct Instance {
    engine::Ref<MultiplayerManager> manager;
};

// The shared pointer keeps the record alive for as long as the caller holds it. Null without a
// data manager or before a record is set.
std::shared_ptr<InitGameRequest> Record(engine::Device& device) {
    VelmoraDataManager* data = VelmoraDataManager::instance(device);
    return data ? data->InitGame : nullptr;
}
}  // namespace

MultiplayerManager* MultiplayerManager::instance() {
    engine::Device* device = engine::Device::CurrentOrNull();
    return device ? instance(*device) : nullptr;
}

// Looks the slot up without creating it, so a device on which Initiate has not run gives null.
MultiplayerManager* MultiplayerManager::instance(engine::Device& device) {
    const Instance* slot = engine::DeviceLocal<Instance>::Find(device);
    return slot ? slot->manager.Get() : nullptr;
}

void MultiplayerManager::Initiate() {
    engine::DeviceLocal<Instance>::Get(GetDevice()).manager = this;
    GetGameObject().DontDestroyOnLoad();
    StartTask(WaitForVelmora());
}

void MultiplayerManager::Diagnose(const std::string& text) {
    if (engine::ui::Text* debug = debugText.Get()) debug->SetText(debug->GetText() + text);
}

void MultiplayerManager::Fail(const std::string& where, const std::string& error) {
    Diagnose("\n ERROR: " + error);
    GetDevice().Log().Error("Brixel " + where + ": " + error);
}

// Falls back to 0 while no current user is known, so connection events raised then name player 0.
int MultiplayerManager::LocalIndex() const {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    return data && data->CurrentUser ? data->CurrentUser->Index : 0;
}

engine::Task MultiplayerManager::WaitForVelmora() {
    for (;;) {
        // Fetched anew every frame, because the record or its room name may arrive at any time
        // after this task starts.
        auto record = Record(GetDevice());
        if (record && !record->RoomName.empty()) break;
        co_await engine::NextFrame();
    }
    Diagnose("\n loaded data file");
    StartGame();
}

void MultiplayerManager::StartGame() {
    try {
        Brixel::RandomSeed* stream = Brixel::RandomSeed::instance(GetDevice());
        if (!stream) throw std::runtime_error("no refill stream");
        stream->Initialize();
        StartTask(AnimateMessage());
        client = std::make_unique<RealTimeClient>(GetDevice());
        auto record = Record(GetDevice());
        const bool vsComp = record && record->VsComp;
        // All three subscriptions are in place before the connection is opened, so no join or
        // state change goes unheard. vsComp is copied, which fixes the choice of scene here even
        // if the record changes later.
        _joined = client->OnJoinedRoom.Add([this, vsComp] {
            if (vsComp) {
                LoadSinglePlayerScene();
            } else {
                LoadMultiplayerScene();
            }
        });
        _stateChanged = client->StateChangedAction.Add([this](realtime::ClientState state) { StateChanged(state); });
        _events = client->OnEventRecieved.Add(
            [this](const realtime::EventData& event, const EventSender& sender) { EventRecieved(event, sender); });
        client->ConnectToRealtimeServer(false);
    } catch (const std::exception& e) {
        Fail("start", e.what());
        throw;
    }
}

engine::Task MultiplayerManager::AnimateMessage() {
    int dots = 0;
    while (engine::ui::Text* text = messageText.Get()) {
        // Cycles through one, two and three dots, a step every half second: dots runs 0, 1, 2 and
        // back to 0. The task ends by itself once the text object has gone.
        text->SetText("Connecting" + std::string(static_cast<std::size_t>(dots + 1), '.'));
        dots = (dots + 1) % 3;
        co_await engine::Seconds(0.5);
    }
}

void MultiplayerManager::LoadMultiplayerScene() {
    // _waitingForScene covers the frame between the join and the request, gameSceneLoaded the time
    // after it, so repeated joins ask for one scene.
    if (gameSceneLoaded || _waitingForScene) return;
    _waitingForScene = true;
    StartTask(WaitForMovieFinish(SceneType::GameScene2Android));
}

void MultiplayerManager::LoadSinglePlayerScene() {
    if (gameSceneLoaded || _waitingForScene) return;
    _waitingForScene = true;
    StartTask(WaitForMovieFinish(SceneType::GameScene2AndroidVsPc));
}

engine::Task MultiplayerManager::WaitForMovieFinish(SceneType scene) {
    // The intro video counts as finished at once; the game scene comes next frame, outside the
    // room client's callback.
    co_await engine::NextFrame();
    try {
        // A later rejoin after a lost connection must not ask for the scene again.
        _joined.Reset();
        gameSceneLoaded = true;
        if (!OnRequestScene.HasListeners()) throw std::runtime_error("nobody loads the game scene");
        OnRequestScene.Raise(scene);
    } catch (const std::exception& e) {
        Fail("scene request", e.what());
        throw;
    }
}

void MultiplayerManager::StateChanged(realtime::ClientState state) {
    try {
        Diagnose("\n" + std::string(realtime::ToString(state)));
        if (_leaving) return;
        if (state == realtime::ClientState::Joined) {
            OnConnectionEvent.Raise(LocalIndex(), false);
        } else if (state == realtime::ClientState::Disconnected) {
            // Our own disconnect (an exit) is no loss to recover from.
            const bool own = client && client->LastDisconnectCause() == realtime::DisconnectCause::ClientDisconnect;
            // Failed attempts report Disconnected again while the retry task runs. The flag
            // swallows those, so one loss gives one task and one disconnected event.
            if (!reconnecting && !own) {
                StartTask(RetryConnection());
                OnConnectionEvent.Raise(LocalIndex(), true);
            }
            if (!own) reconnecting = true;
        }
    } catch (const std::exception& e) {
        Fail("state " + std::string(realtime::ToString(state)), e.what());
        throw;
    }
}

engine::Task MultiplayerManager::RetryConnection() {
    for (;;) {
        if (!client || _leaving) break;
        const realtime::ClientState state = client->State();
        // Any other state means the attempt got further, so the loop stops. For example, still
        // ConnectingToNameServer after 10 s connects again; Joined at 20 s ends the task.
        if (state != realtime::ClientState::Disconnected && state != realtime::ClientState::ConnectingToNameServer)
            break;
        GetDevice().Log().Info("Retry connection");
        client->ConnectToRealtimeServer(false);
        co_await engine::Seconds(kRetrySeconds);
    }
    // Cleared on the way out so that the next loss can start a new retry task.
    reconnecting = false;
}

void MultiplayerManager::EventRecieved(const realtime::EventData& event, const EventSender& sender) {
    try {
        if (event.code >= 1 && event.code <= 4) {
            if (OnGameEvent.HasListeners()) OnGameEvent.Raise(event, sender);
            return;
        }
        if (event.code != 254 && event.code != 255) return;
        auto record = Record(GetDevice());
        const realtime::Room* room = client ? client->CurrentRoom() : nullptr;
        if (!record || !room) return;
        // Players are told apart by their user id (names need not be unique); a join reports only
        // those who are in the room now, not the ones it merely still holds.
        for (const auto& session : record->UsersSessions) {
            if (!session) continue;
            // Compares every session with the whole room instead of reading who the event is
            // about. With player 0 active, 1 inactive and 2 gone, code 254 reports 1 and 2 as
            // disconnected, while 255 reports just 0 as connected.
            bool present = false;
            for (const auto& [actor, player] : room->players) {
                present = present || (player.userId == session->UserId && !player.isInactive);
            }
            if (event.code == 254 && !present) OnConnectionEvent.Raise(session->Index, true);
            if (event.code == 255 && present) OnConnectionEvent.Raise(session->Index, false);
        }
    } catch (const std::exception& e) {
        Fail("room event " + std::to_string(event.code), e.what());
        throw;
    }
}

bool MultiplayerManager::SendEvent(std::uint8_t code, realtime::Value payload) {
    try {
        // Listeners must see the payload before the next line moves it into the client.
        if (OnSend.HasListeners()) OnSend.Raise(code, payload);
        return client && client->SendEvent(code, std::move(payload));
    } catch (const std::exception& e) {
        Fail("send " + std::to_string(code), e.what());
        throw;
    }
}

void MultiplayerManager::DropClient() {
    // Set before anything else, even without a client, so a retry task that wakes later stops
    // instead of reconnecting.
    _leaving = true;
    if (!client) return;
    _joined.Reset();
    _stateChanged.Reset();
    _events.Reset();
    if (client->State() != realtime::ClientState::Disconnected) client->Disconnect();
    client.reset();
}

void MultiplayerManager::Update() {
    try {
        if (!client) return;
        if (engine::ui::Text* ping = pingText.Get()) ping->SetText("PING " + std::to_string(client->RoundTripTime()));
    } catch (const std::exception& e) {
        Fail("frame", e.what());
        throw;
    }
}

void MultiplayerManager::OnApplicationQuit() { DropClient(); }
