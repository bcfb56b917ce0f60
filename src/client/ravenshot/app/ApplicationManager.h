#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/hosting/GamesWinningStatus.h"
#include "client/hosting/InitGameRequest.h"
#include "client/services/UpdateSessionResponseMessage.h"
#include "client/services/VelmoraServices.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"
#include "engine/image/Texture.h"
#include "realtime/Client.h"

class LevelManager;

namespace Ravenshot {

// The rifle game's application and match-session manager, once per device: the room connection,
// the join or creation of the record's room, the two players of the match, the match scene's
// load, pauses, disconnects and rejoins, and the score reports to the platform. Its object is kept
// across scene loads.
class ApplicationManager : public engine::Behaviour {
public:
    static constexpr std::int32_t TestLevelID = 1;
    // The peer values a match accepts from the other player.
    static constexpr std::size_t MaxAvatarBytes = 64 * 1024;
    static constexpr std::size_t MaxNickNameBytes = 64;

    using Reporter = std::function<engine::Task(std::string groupId, double score, bool userSessionEnded,
                                                ReplyCallback<UpdateSessionResponseMessage> callback)>;
    using ClientFactory = std::function<std::unique_ptr<realtime::Client>()>;

    // (status, unsubscribe) for the start scene's status line.
    engine::Event<const std::string&, bool> ConnectionStatusChange;

    // Raised when a computer opponent is set up: (name, level, countryId, weaponId).
    static engine::Event<const std::string&, int, int, int>& PlayerFound();

    static ApplicationManager* Instance();
    static bool DevServer();
    static void SetDevServer(bool value);
    static bool IsReady();
    static bool IsPaused();
    static void SetIsPaused(bool paused);
    static bool Disconnected();
    // Set by the lost-connection callback; cleared once the master server or a room is reached.
    static void SetDisconnected(bool disconnected);
    // The local room player's nickname, when a manager with a room client exists.
    static void SetLocalNickName(const std::string& name);
    // What a score report calls; by default the platform's UpdateUserSession.
    static void SetReporter(Reporter reporter);
    // Makes the room client; by default a plain TCP client.
    static void SetClientFactory(ClientFactory factory);

    void Init(std::shared_ptr<InitGameRequest> record);
    // Throws std::runtime_error "Not in lobby." when the room cannot be asked for now.
    void ConnectToGame(bool withBot);
    void GoToMainScene(bool AI);
    void LoadMainSceneMultiplayer();
    void GoToTutorial();
    void GoToPractice(std::int32_t weaponID);
    void CancelConnect();
    void LeaveRoom();
    void Restart();
    void Exit();
    // The final score report; onComplete gets the local player's result as the platform decided it.
    void ForceVelmoraUpdate(std::function<void(GamesWinningStatus)> onComplete);

    bool VsComp() const { return _initRequest && _initRequest->VsComp; }
    // The level registry; only in the menu or the start scene, else std::runtime_error
    // "Must be in menu or StartRavenshot scene.".
    ::LevelManager& LevelManager() const;
    bool IsConnecting() const;
    realtime::Client* Client() const { return _client.get(); }
    const InitGameRequest* Record() const { return _initRequest.get(); }
    bool ReporterRunning() const { return _updateVelmoraRunning; }

    // The room callbacks.
    void OnLeftRoom() {}
    void OnCreateRoomFailed(int code, const std::string& message);
    void OnJoinRoomFailed(int code, const std::string& message);
    void OnCreatedRoom();
    void OnDisconnected(realtime::DisconnectCause cause);
    void OnJoinedRoom();
    void OnPlayerEnteredRoom(const realtime::Player& player);
    void OnPlayerLeftRoom(const realtime::Player& player);
    void OnConnectedToMaster();

    // The local player's result from a platform reply: its winning status at the local player's
    // index. The platform alone decides: no reply, no status there yet (None) or a cancelled game
    // give None, which the final panel shows as pending and asks again.
    static GamesWinningStatus ResultOf(const std::optional<UpdateSessionResponseMessage>& reply, int localIndex);
    // The score a report carries: 0 in the start scene, else the local score truncated plus 10 for
    // the better decisive shot.
    static double ReportedScore(bool inSplash, float currentScore, float localDecisive, float otherDecisive);
    // A peer's nickname as the match may show it: markup neutralised, length capped.
    static std::string SafeNickName(const std::string& name);
    // The other player's claimed weapon: one the game knows for the mode's sight, else its default.
    static std::int32_t PeerWeapon(const std::int32_t* claimed, int aimType);
    // The other player's avatar: at most 64 KB and a picture that decodes, else none (logged).
    static std::shared_ptr<engine::Texture> PeerAvatar(const realtime::Bytes* bytes);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitRealtime();
    void Status(const std::string& text, bool unsubscribe);
    void SetPlayerProperty(const std::string& key, realtime::Value value);
    void ReconnectAndRejoin();
    void ReconnectVelmora(const std::string& roomName);
    void RestartReporter(std::function<void(GamesWinningStatus)> onComplete);
    void StartWaitRoutine(int seconds);
    void LoadScene(const std::string& scene, bool throughRoom);
    engine::Task ReconnectIfNeeded();
    engine::Task WaitForOtherPlayerRoutine(int seconds);
    engine::Task UpdateVelmoraServerService(std::function<void(GamesWinningStatus)> onComplete);
    engine::Task LoadSceneAfterPause(std::string sceneName, double pause, bool throughRoom);
    void OnUpdateUserSession(const std::optional<UpdateSessionResponseMessage>& reply);
    void OnStateChanged(realtime::ClientState oldState, realtime::ClientState newState);
    void OnRoomEvent(const realtime::EventData& event);
    bool InScene(const char* name) const;
    int PlayerCount() const;

    std::shared_ptr<InitGameRequest> _initRequest;
    std::unique_ptr<realtime::Client> _client;
    engine::Subscription _serviceHook;
    engine::Subscription _stateHook;
    engine::Subscription _eventHook;
    engine::Subscription _refusedHook;
    engine::Subscription _roomPropsHook;
    engine::TaskHandle _watchdog;
    engine::TaskHandle _waitRoutine;
    engine::TaskHandle _velmoraUpdateRunner;
    bool _updateVelmoraRunning = false;
    bool _userGameEnded = false;
    // The room to rejoin after a lost connection; set once joined.
    std::string _rejoinRoom;
    bool _wasInRoom = false;
    // The local player's properties, published again with each join.
    realtime::Table _pendingProperties;
    std::optional<UpdateSessionResponseMessage> _response;
    bool _replied = false;
};

}  // namespace Ravenshot
