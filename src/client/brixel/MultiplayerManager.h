#pragma once

#include <memory>
#include <string>

#include "client/core/SceneType.h"
#include "client/hosting/EventSender.h"
#include "client/hosting/RealTimeClient.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "realtime/ClientState.h"
#include "realtime/EventData.h"
#include "realtime/Value.h"

namespace engine {
class Device;
namespace ui {
class Text;
}
}  // namespace engine

// The match-3 game's session manager. It lives from the start scene to the end of the game:
// waits for the game-start record to name a room, seeds the shared refill stream, connects the
// room client, asks for the game scene once in the room, then hands the game's room events to the
// board synchronisation and turns joins, leaves and its own connection into per-player connection
// events, reconnecting every 10 s while disconnected. The platform's exit reaches into it to drop
// its room client, so its handle must read none once the manager's object has gone.
class MultiplayerManager : public engine::Behaviour {
public:
    static constexpr double kRetrySeconds = 10.0;

    // The device's live manager: null before a match-3 game has started and after it closed.
    static MultiplayerManager* instance();
    static MultiplayerManager* instance(engine::Device& device);

    engine::Ref<engine::ui::Text> pingText;
    engine::Ref<engine::ui::Text> messageText;
    engine::Ref<engine::ui::Text> debugText;
    // Room events 1 to 4, with the room server's stamp of who sent them.
    engine::Event<const realtime::EventData&, const EventSender&> OnGameEvent;
    // A player index and whether that player is now disconnected.
    engine::Event<int, bool> OnConnectionEvent;
    engine::Event<SceneType> OnRequestScene;
    // Every game message as it is handed to the room client (the diagnostics follow it).
    engine::Event<std::uint8_t, const realtime::Value&> OnSend;

    // Created once the game-start record names a room; null before that and after an exit.
    std::unique_ptr<RealTimeClient> client;
    bool reconnecting = false;
    bool gameSceneLoaded = false;

    // Makes this the device's manager and keeps its object across scene loads.
    void Initiate();
    // Refill stream, connecting text, room client and its connection. Throws (diagnostics and log
    // first) when the refill stream is missing; nothing is connected then.
    void StartGame();
    // To the other players of the room, reliably, not cached; false when it could not go out.
    bool SendEvent(std::uint8_t code, realtime::Value payload);
    void LoadMultiplayerScene();
    void LoadSinglePlayerScene();
    void StateChanged(realtime::ClientState state);
    void EventRecieved(const realtime::EventData& event, const EventSender& sender);
    // Leaving: detaches from the room client first, so its disconnect starts no retry, then
    // disconnects and drops it.
    void DropClient();
    bool Leaving() const { return _leaving; }

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    engine::Task WaitForVelmora();
    engine::Task AnimateMessage();
    engine::Task WaitForMovieFinish(SceneType scene);
    engine::Task RetryConnection();
    void Diagnose(const std::string& text);
    void Fail(const std::string& where, const std::string& error);
    int LocalIndex() const;

    engine::Subscription _joined;
    engine::Subscription _stateChanged;
    engine::Subscription _events;
    bool _waitingForScene = false;
    bool _leaving = false;
};
