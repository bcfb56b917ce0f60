/*
 * Carries a game from its start record to a live room connection and on to the game scene.
 * Initiate starts a wait for the record; StartGame then seeds the random stream, subscribes to a
 * new room client and connects it. The first join leads, one frame later, to the scene request,
 * after which the client's callbacks supply game events and per-player connection changes. The
 * tasks and callbacks share the client pointer, which DropClient may reset between two steps of a
 * task, so it is checked before use.
 */
#include "client/plopwood/PlopwoodMultiplayerManager.h"

#include <exception>
#include <stdexcept>

#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/Diagnostics.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Waits.h"
#include "engine/ui/Text.h"
#include "realtime/Room.h"

namespace {
std::shared_ptr<InitGameRequest> Record(engine::Device& device) {
    VelmoraDataManager* data = VelmoraDataManager::instance(device);
    return data ? data->InitGame : nullptr;
}
}  // namespace

PlopwoodMultiplayerManager* PlopwoodMultiplayerManager::instance() {
    return engine::DeviceInstance<PlopwoodMultiplayerManager>::Find();
}

PlopwoodMultiplayerManager* PlopwoodMultiplayerManager::instance(engine::Device& device) {
    return engine::DeviceInstance<PlopwoodMultiplayerManager>::Find(device);
}

// Registration comes before the wait: once this manager can be found, RandomSeed's Start no longer
// seeds itself and leaves that to StartGame.
void PlopwoodMultiplayerManager::Initiate() {
    engine::DeviceInstance<PlopwoodMultiplayerManager>::Set(GetDevice(), this);
    GetGameObject().DontDestroyOnLoad();
    StartTask(WaitForVelmora());
}

void PlopwoodMultiplayerManager::Diagnose(const std::string& text) {
    if (engine::ui::Text* debug = debugText.Get()) debug->SetText(debug->GetText() + text);
}

void PlopwoodMultiplayerManager::Fail(const std::string& where, const std::string& error) {
    Diagnose("\n ERROR: " + error);
    GetDevice().Log().Error("Plopwood " + where + ": " + error);
}

// Falls back to index 0 while the current user is not known.
int PlopwoodMultiplayerManager::LocalIndex() const {
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    return data && data->CurrentUser ? data->CurrentUser->Index : 0;
}

// Looks again each frame, with no time limit, since the record may appear first and its room name
// later.
engine::Task PlopwoodMultiplayerManager::WaitForVelmora() {
    for (;;) {
        auto record = Record(GetDevice());
        if (record && !record->RoomName.empty()) break;
        co_await engine::NextFrame();
    }
    Diagnose("\n loaded data file");
    StartGame();
}

void PlopwoodMultiplayerManager::StartGame() {
    try {
        Plopwood::RandomSeed* stream = Plopwood::RandomSeed::instance(GetDevice());
        if (!stream) throw std::runtime_error("no seed stream");
        // Seeding comes before the client exists, so a bad start record throws with nothing to
        // disconnect.
        stream->Initialize();
        StartTask(AnimateMessage());
        client = std::make_unique<RealTimeClient>(GetDevice());
        auto record = Record(GetDevice());
        const bool vsComp = record && record->VsComp;
        // Handlers are attached before the connect call so that no join, state change or event can
        // slip past them.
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

engine::Task PlopwoodMultiplayerManager::AnimateMessage() {
    int dots = 0;
    while (engine::ui::Text* text = messageText.Get()) {
        // The text cycles through one, two and three dots: dots runs 0, 1, 2 and back to 0, and
        // one more than its value is shown. The task ends once the text object is gone.
        text->SetText("Connecting" + std::string(static_cast<std::size_t>(dots + 1), '.'));
        dots = (dots + 1) % 3;
        co_await engine::Seconds(0.5);
    }
}

void PlopwoodMultiplayerManager::LoadMultiplayerScene() {
    // _waitingForScene is not cleared again, so further calls, even during the one-frame wait,
    // start no second request.
    if (gameSceneLoaded || _waitingForScene) return;
    _waitingForScene = true;
    StartTask(WaitForMovieFinish());
}

void PlopwoodMultiplayerManager::LoadSinglePlayerScene() { LoadMultiplayerScene(); }

engine::Task PlopwoodMultiplayerManager::WaitForMovieFinish() {
    // The intro video counts as finished at once; the game scene comes next frame.
    co_await engine::NextFrame();
    try {
        // Without this subscription, joining the room again after a lost connection asks for no
        // new scene.
        _joined.Reset();
        gameSceneLoaded = true;
        auto record = Record(GetDevice());
        // The choice between the two game scenes is made here, as both load methods share this
        // path; a missing record counts as a game against other players.
        const SceneType scene = record && record->VsComp ? SceneType::Android1 : SceneType::Android2;
        if (OnRequestScene.HasListeners()) OnRequestScene.Raise(scene);
    } catch (const std::exception& e) {
        Fail("scene request", e.what());
        throw;
    }
}

void PlopwoodMultiplayerManager::StateChanged(realtime::ClientState state) {
    Diagnose("\n" + std::string(realtime::ToString(state)));
    if (state == realtime::ClientState::Joined) {
        OnConnectionEvent.Raise(LocalIndex(), false);
    } else if (state == realtime::ClientState::Disconnected) {
        // Our own Disconnect (an exit) is no loss to recover from.
        if (!reconnecting && client && client->LastDisconnectCause() != realtime::DisconnectCause::ClientDisconnect) {
            StartTask(RetryConnection());
            OnConnectionEvent.Raise(LocalIndex(), true);
            reconnecting = true;
        }
    }
}

// The first attempt is made without delay and later ones follow at kRetrySeconds. A client still
// at ConnectingToNameServer after the wait is told to connect again; any other state than that or
// Disconnected ends the loop, as does a client dropped meanwhile.
engine::Task PlopwoodMultiplayerManager::RetryConnection() {
    for (;;) {
        if (!client) break;
        const realtime::ClientState state = client->State();
        if (state != realtime::ClientState::Disconnected && state != realtime::ClientState::ConnectingToNameServer)
            break;
        GetDevice().Log().Info("Retry connection");
        client->ConnectToRealtimeServer(false);
        co_await engine::Seconds(kRetrySeconds);
    }
    reconnecting = false;
}

void PlopwoodMultiplayerManager::EventRecieved(const realtime::EventData& event, const EventSender& sender) {
    try {
        if (event.code >= 1 && event.code <= 7) {
            if (OnGameEvent.HasListeners()) OnGameEvent.Raise(event, sender);
            return;
        }
        if (event.code != 254 && event.code != 255) return;
        auto record = Record(GetDevice());
        const realtime::Room* room = client ? client->CurrentRoom() : nullptr;
        if (!record || !room) return;
        // Players are told apart by their user id; names need not be unique.
        for (const auto& session : record->UsersSessions) {
            if (!session) continue;
            // Code 254 is a leave and 255 a join. Both compare the whole room with the start
            // record instead of reading who the event is about: if the record lists players 0 and
            // 1 and player 1 is missing or inactive, a leave raises (1, true) and nothing for
            // player 0. Listeners can therefore hear the same state for a player more than once.
            if (event.code == 254) {
                bool present = false;
                for (const auto& [actor, player] : room->players) {
                    present = present || (player.userId == session->UserId && !player.isInactive);
                }
                if (!present) OnConnectionEvent.Raise(session->Index, true);
            } else {
                for (const auto& [actor, player] : room->players) {
                    if (player.userId == session->UserId) OnConnectionEvent.Raise(session->Index, false);
                }
            }
        }
    } catch (const std::exception& e) {
        Fail("room event " + std::to_string(event.code), e.what());
    }
}

bool PlopwoodMultiplayerManager::SendEvent(std::uint8_t code, std::string payload) {
    try {
        // Listeners see the payload before it is moved into the client's message, and they are
        // told even when there is no client and the result is false.
        if (OnSend.HasListeners()) OnSend.Raise(code, payload);
        return client && client->SendEvent(code, realtime::Value(std::move(payload)));
    } catch (const std::exception& e) {
        Fail("send " + std::to_string(code), e.what());
        return false;
    }
}

void PlopwoodMultiplayerManager::DropClient() {
    if (!client) return;
    // The subscriptions are still attached here; a state change raised by this call starts no
    // retry, because StateChanged checks the disconnect cause. They are released before the client
    // they belong to. A second call finds no client and returns.
    client->Disconnect();
    _joined.Reset();
    _stateChanged.Reset();
    _events.Reset();
    client.reset();
}

void PlopwoodMultiplayerManager::Update() {
    if (!client) return;
    if (engine::ui::Text* ping = pingText.Get()) ping->SetText("PING " + std::to_string(client->RoundTripTime()));
}

void PlopwoodMultiplayerManager::OnApplicationQuit() { DropClient(); }
