#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/core/SceneType.h"
#include "client/hosting/EventSender.h"
#include "client/hosting/RealTimeClient.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"
#include "realtime/ClientState.h"
#include "realtime/EventData.h"

namespace engine {
class Device;
namespace ui {
class Text;
}
}  // namespace engine

// The bubble-shooter game's session manager. It lives from the start scene to the end of the
// game: waits for the game-start record to name a room, starts the shared seed stream, connects
// the room client, asks for the game scene once in the room, then hands the game's room events to
// the board synchronisation and turns joins, leaves and its own connection into per-player
// connection events, reconnecting every 10 s while disconnected. The platform's exit reaches into
// it to drop its room client, so its handle must read none once the manager's object has gone.
class PlopwoodMultiplayerManager : public engine::Behaviour {
public:
    static constexpr double kRetrySeconds = 10.0;

    // The device's live manager: null before a bubble-shooter game has started and after it closed.
    static PlopwoodMultiplayerManager* instance();
    static PlopwoodMultiplayerManager* instance(engine::Device& device);

    engine::Ref<engine::ui::Text> pingText;
    engine::Ref<engine::ui::Text> messageText;
    engine::Ref<engine::ui::Text> debugText;
    // Room events 1 to 7, with the room server's stamp of who sent them.
    engine::Event<const realtime::EventData&, const EventSender&> OnGameEvent;
    // A player index and whether that player is now disconnected.
    engine::Event<int, bool> OnConnectionEvent;
    engine::Event<SceneType> OnRequestScene;
    // Every game message as it is handed to the room client (the diagnostics panel follows it).
    engine::Event<std::uint8_t, const std::string&> OnSend;

    // Created once the game-start record names a room; null before that and after an exit.
    std::unique_ptr<RealTimeClient> client;
    bool reconnecting = false;
    bool gameSceneLoaded = false;

    // Makes this the device's manager and keeps its object across scene loads.
    void Initiate();
    // Seed stream, connecting text, room client and its connection. Throws (diagnostics and log
    // first) when the seed stream is missing or cannot start; nothing is connected then.
    void StartGame();
    // To the other players of the room, reliably, not cached; false when it could not go out.
    bool SendEvent(std::uint8_t code, std::string payload);
    void LoadMultiplayerScene();
    void LoadSinglePlayerScene();
    void StateChanged(realtime::ClientState state);
    void EventRecieved(const realtime::EventData& event, const EventSender& sender);
    // Disconnects the room client and drops it, as the platform's exit does for this game.
    void DropClient();

protected:
    void Update() override;
    void OnApplicationQuit() override;

private:
    engine::Task WaitForVelmora();
    engine::Task AnimateMessage();
    engine::Task WaitForMovieFinish();
    engine::Task RetryConnection();
    void Diagnose(const std::string& text);
    void Fail(const std::string& where, const std::string& error);
    int LocalIndex() const;

    engine::Subscription _joined;
    engine::Subscription _stateChanged;
    engine::Subscription _events;
    bool _waitingForScene = false;
};
