/*
 * Runs the network side of a fighting match, from connecting to the room to returning to the menu.
 * Init starts a task that waits for the room name and then creates the realtime client, whose
 * events arrive in StateChanged and EventRecieved. A lost connection is retried by a task, and
 * another task reports the score to the platform and hands the replies to OnUpdateDone. The ways
 * out through the buttons meet in Close, which runs once, drops the client, destroys the game
 * manager and asks for the menu scene.
 */
#include "client/fight/FightGameSceneManager.h"

#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/fight/FightKitComponent.h"
#include "client/fight/GameManager.h"
#include "client/fight/GameWebService.h"
#include "client/fight/VelmoraNetworkAPI.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"

namespace {

// Guards the start of an abandon, as a lock on the platform's session would.
struct SessionLock {
    std::mutex mutex;
};

// One report in flight for as long as it lives.
class InFlightCount {
public:
    explicit InFlightCount(std::shared_ptr<int> count) : _count(std::move(count)) { ++*_count; }
    ~InFlightCount() { --*_count; }
    // A copy would count down a second time for one count up.
    InFlightCount(const InFlightCount&) = delete;
    InFlightCount& operator=(const InFlightCount&) = delete;

private:
    // Shared, so the count still exists when a waiting task is destroyed after the object that
    // started it.
    std::shared_ptr<int> _count;
};

}  // namespace

// Reads the registration that Init makes and OnDestroy clears.
FightGameSceneManager* FightGameSceneManager::instance() {
    return engine::DeviceInstance<FightGameSceneManager>::Find();
}

// There is no connection yet; StateChanged clears the flag on reaching the master server or a
// room.
void FightGameSceneManager::Awake() { ConnectionError = true; }

void FightGameSceneManager::Start() {
    if (AbandonMessage) AbandonMessage->SetActive(false);
    if (LoadingBar) LoadingBar->SetActive(false);
    if (abandonButton) abandonButton->onClick.AddListener(*this, [this] { OnAbandonClicked(); });
    if (abandonYesButton) abandonYesButton->onClick.AddListener(*this, [this] { OnAbandonYesClicked(); });
    if (abandonNoButton) abandonNoButton->onClick.AddListener(*this, [this] { OnAbandonNoClicked(); });
    if (exitButton) exitButton->onClick.AddListener(*this, [this] { OnExitClicked(); });
}

void FightGameSceneManager::Init() {
    engine::DeviceInstance<FightGameSceneManager>::Set(GetDevice(), this);
    StartTask(WaitForVelmora());
    _closing = false;
    engine::Screen::Of(GetDevice()).SetOrientation(engine::ScreenOrientation::Landscape);
}

// Looks once a frame until the match data exists and names a room, because StartGame must not
// connect before that. An exception from StartGame is logged and ends the task without another
// try.
engine::Task FightGameSceneManager::WaitForVelmora() {
    while (true) {
        VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
        if (data && data->InitGame && !data->InitGame->RoomName.empty()) break;
        co_await engine::NextFrame();
    }
    try {
        StartGame();
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string("StartGame: ") + e.what());
    }
}

// The handlers are added before connecting, so that no early event is missed. Their handles are
// kept in members for DropClient to release.
void FightGameSceneManager::StartGame() {
    Client = std::make_unique<RealTimeClient>(GetDevice());
    _joined = Client->OnJoinedRoom.Add([this] { LoadScene(); });
    _stateChanged = Client->StateChangedAction.Add([this](realtime::ClientState state) { StateChanged(state); });
    _events = Client->OnEventRecieved.Add(
        [this](const realtime::EventData& event, const EventSender& sender) { EventRecieved(event, sender); });
    Client->ConnectToRealtimeServer(true);
}

void FightGameSceneManager::LoadScene() {
    // A reconnect can join the room again; only the first join counts.
    if (gameSceneLoaded) return;
    GetDevice().Log().Info("Loading Scene");
    gameSceneLoaded = true;
}

void FightGameSceneManager::StateChanged(realtime::ClientState state) {
    switch (state) {
        case realtime::ClientState::Joined:
        case realtime::ClientState::ConnectedToMasterServer:
            ConnectionError = false;
            break;
        case realtime::ClientState::Disconnected:
            ConnectionError = true;
            // Failed attempts can report Disconnected again while the retry task is still running.
            // The flag keeps it to one task, and RetryConnection clears it at its end.
            if (!_reconnecting) {
                _reconnecting = true;
                _retry = StartTask(RetryConnection());
            }
            break;
        default:
            break;
    }
}

engine::Task FightGameSceneManager::RetryConnection() {
    // The state change that started the retry is still being handled: look from the next frame.
    auto next = engine::NextFrame();
    co_await next;
    while (true) {
        // DropClient may have removed the client during the wait.
        if (!Client) break;
        const realtime::ClientState state = Client->State();
        // Still connecting to the name server after a full wait counts as not connected, so it is
        // tried again; any other state ends the retry.
        if (state != realtime::ClientState::Disconnected && state != realtime::ClientState::ConnectingToNameServer)
            break;
        GetDevice().Log().Info("Retry connection");
        // Caught inside the loop, so that one failed attempt does not end the retries.
        try {
            Client->ConnectToRealtimeServer(true);
        } catch (const std::exception& e) {
            GetDevice().Log().Error(std::string("Retry connection: ") + e.what());
        }
        auto wait = engine::Seconds(RetrySeconds);
        co_await wait;
    }
    _reconnecting = false;
}

// Passes the opponent's fighting messages on to the kit as bytes. Other event codes are ignored; a
// missing network API throws, while messages that come too early, from someone else or in another
// form are dropped with a warning. Empty content is dropped silently.
void FightGameSceneManager::EventRecieved(const realtime::EventData& event, const EventSender& sender) {
    if (event.code != VelmoraSyncMessage) return;
    engine::Log& log = GetDevice().Log();
    FightKitComponent* kit = FightKitComponent::Instance(GetDevice());
    if (!kit || !kit->NetworkAPI()) {
        log.Error("multiplayerAPI is null while accepting event.");
        throw std::runtime_error("multiplayerAPI is null while accepting event");
    }
    // Only the opponent plays the fighter these messages move; the room stamped who sent it.
    GameManager* manager = GameManager::Manager();
    if (!manager || !manager->InitDone) {
        log.Warning("A fighting message arrived before the match was set up; dropped.");
        return;
    }
    const UserSession& opponent = manager->GameSession.Session(manager->GameSession.GetOtherPlayerIndex());
    if (!sender.Is(opponent)) {
        log.Warning("A fighting message from actor " + std::to_string(sender.actorNumber) +
                    ", who is not the opponent, was dropped.");
        return;
    }
    const realtime::Value* content = event.Content();
    if (!content || content->IsNull()) return;
    const auto* bytes = content->TryGet<realtime::Bytes>();
    if (!bytes) {
        log.Warning("A fighting message that is not bytes was dropped.");
        return;
    }
    kit->NetworkAPI()->RaiseOnMessageReceived(*bytes);
}

// Against the computer both sessions must have ended, since this device keeps the computer's
// session too; otherwise the player's own is enough.
bool FightGameSceneManager::SessionsEnded() const {
    GameManager* manager = GameManager::Manager();
    if (!manager) return false;
    const GameSession& session = manager->GameSession;
    bool ended = session.GetCurrentUserSession().GameSessionEnded;
    if (session.VSComp) ended = ended && session.Session(session.CompIndex).GameSessionEnded;
    return ended;
}

engine::Task FightGameSceneManager::UpdateVelmoraServerDelay() {
    // Each loop takes its own number, and ending sets _endedLoops to the newest one. After loop 1
    // ends, a later start gets number 2 and runs, while loop 1 cannot come back to life.
    const int number = ++_loopNumber;
    auto first = engine::Seconds(3);
    co_await first;
    auto second = engine::Seconds(3);
    co_await second;
    while (_endedLoops < number) {
        GameManager* manager = GameManager::Manager();
        // Nothing is reported before the match is set up and started, or while too many reports
        // are waiting; the loop just pauses and looks again.
        if (manager && manager->InitDone && manager->GameStarted && *_inFlight < MaxReportsInFlight) {
            try {
                const std::shared_ptr<InitGameRequest> record = GameWebService::Of(GetDevice()).InitRequest();
                const double score = manager->GameSession.GetCurrentUserSession().UserScore;
                // Kept with the request and given to the reply handler, so a reply is judged by
                // what its report said and not by what has happened since.
                const bool ended = SessionsEnded();
                engine::Ref<FightGameSceneManager> self(this);
                auto report = VelmoraServices::UpdateUserSession(
                    record ? record->GroupId : "", score, ended,
                    [self, ended](std::optional<UpdateSessionResponseMessage> reply) {
                        if (self) self->OnUpdateDone(reply, ended);
                    });
                // Counted down however the request ends: a reply that throws, or the loop stopped
                // while it waits, must not use up a place for good.
                InFlightCount counted(_inFlight);
                ++_reportsSent;
                co_await report;
            } catch (const std::exception& e) {
                GetDevice().Log().Error(std::string("Score report: ") + e.what());
            }
        }
        // The reply may have ended this loop during the wait above, so it leaves without another
        // pause.
        if (_endedLoops >= number) break;
        auto pause = engine::Seconds(3);
        co_await pause;
    }
}

void FightGameSceneManager::OnUpdateDone(const std::optional<UpdateSessionResponseMessage>& reply, bool reportedEnded) {
    engine::Log& log = GetDevice().Log();
    // A failed report leaves the loop running, so a later round reports again.
    if (!reply || !reply->Done || reply->ServerCode != ErrorCodes::GENERAL_OK) {
        log.Error("Error while updating velmora server");
        return;
    }
    GameManager* manager = GameManager::Manager();
    if (!manager) return;
    // A reply to a report sent before the end must not stop the loop: the final one is still owed.
    const bool ended = reportedEnded;
    auto endLoop = [this] {
        _endedLoops = _loopNumber;
        UpdateIsRunning = false;
    };
    if (!ended && !reply->GameEnded) {
        endLoop();
        return;
    }
    GameWebService& holder = GameWebService::Of(GetDevice());
    if (reply->GameEnded) {
        try {
            manager->GameSession.EndUserGameAndSetFinalState(
                reply->AllUsersWinningStatuses.value_or(std::vector<std::int32_t>{}),
                reply->AllUsersScores.value_or(std::vector<double>{}));
        } catch (const std::exception& e) {
            // Nothing was taken from the reply; the next report asks again.
            log.Error(e.what());
            return;
        }
        // Set only after the final state was taken without an exception, so the winning message is
        // not shown for results that were refused.
        holder.ServerUpdatedAfterGameEnded = true;
        holder.ShowWinningMessageOnMainThread = true;
    }
    if (ended) holder.ServerUpdatedAfterGameEnded = true;
    // Only now has the platform confirmed: a robot that left on a reply thrown out above would
    // leave its result untaken.
    manager->CloseIfRobot();
    endLoop();
}

void FightGameSceneManager::OnAbandonClicked() {
    if (AbandonMessage) AbandonMessage->SetActive(true);
}

void FightGameSceneManager::OnAbandonYesClicked() {
    if (AbandonMessage) AbandonMessage->SetActive(false);
    OnGameEnd(true);
}

void FightGameSceneManager::OnAbandonNoClicked() {
    if (AbandonMessage) AbandonMessage->SetActive(false);
}

void FightGameSceneManager::OnExitClicked() { OnGameEnd(false); }

// Leaving without abandoning, or a match against the computer, closes at once with no request.
// Abandoning a match against a person first tells the platform, and then closes on the reply or
// after AbandonReplySeconds, whichever comes first.
void FightGameSceneManager::OnGameEnd(bool abandon) {
    GameManager* manager = GameManager::Manager();
    const bool vsComp = manager ? manager->GameSession.VSComp : false;
    if (!abandon || vsComp) {
        Close();
        return;
    }
    const std::shared_ptr<::SessionData>& session = GlobalUIManager::SessionData();
    if (!session || !session->GetNetworkManager()) return;
    // The test and the setting of _closing belong together under the lock, so that a second
    // confirmation cannot send a second abandon.
    std::lock_guard lock(engine::DeviceLocal<SessionLock>::Get(GetDevice()).mutex);
    if (_closing) return;
    _closing = true;
    if (LoadingBar) LoadingBar->SetActive(true);
    GameWebService::Of(GetDevice()).IsAbandonRunning = true;
    engine::Ref<FightGameSceneManager> self(this);
    // The request runs on the network manager and not on this object, so the callback has to test
    // that the scene still exists.
    session->GetNetworkManager()->StartTask(VelmoraServices::AbandonGame(
        session->GroupGameID.value_or(""), [self](std::optional<AbandonGameResponseMessage> reply) {
            if (self) self->OnAbandonGameCallback(reply);
        }));
    // The scene is passed as a parameter and not captured: a coroutine keeps its parameters, but
    // captures live in the lambda object, which is gone after this statement.
    StartTask([](FightGameSceneManager* scene) -> engine::Task {
        auto wait = engine::Seconds(AbandonReplySeconds);
        co_await wait;
        if (!scene->IsClosed()) {
            scene->GetDevice().Log().Warning("The abandon got no reply in time; closing anyway.");
            scene->Close();
        }
    }(this));
}

// The reply's content is not looked at: the player leaves even if the abandon was refused. After
// the time limit has already closed the scene, Close returns at once.
void FightGameSceneManager::OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>&) {
    if (LoadingBar) LoadingBar->SetActive(false);
    Close();
}

void FightGameSceneManager::DropClient() {
    if (!Client) return;
    // The handles are released before disconnecting; otherwise the Disconnected state could reach
    // StateChanged and start a new retry.
    _joined = {};
    _stateChanged = {};
    _events = {};
    // A client that is still connecting is not connected yet, but its state is no longer
    // Disconnected, so it is stopped as well.
    if (Client->IsConnected() || Client->State() != realtime::ClientState::Disconnected) Client->Disconnect();
    Client.reset();
}

void FightGameSceneManager::Close() {
    if (_closed) return;
    // Set before the work, so that a call made during the cleanup, or a late reply, does not run
    // it again.
    _closed = true;
    // A failure in the cleanup is held back until the menu has been requested, so that the player
    // is not left in a dead scene, and is then thrown on to the caller.
    std::exception_ptr failure;
    try {
        if (const auto& session = GlobalUIManager::SessionData()) session->GroupGameID.reset();
        // Stopped before the client goes, so that the retry does not connect again during the
        // cleanup.
        StopTask(_retry);
        DropClient();
        if (GameManager* manager = GameManager::Manager()) GetDevice().Destroy(&manager->GetGameObject());
    } catch (...) {
        failure = std::current_exception();
    }
    engine::Screen::Of(GetDevice()).SetOrientation(engine::ScreenOrientation::Landscape);
    TriggerSceneRequest(*this, SceneType::Menu);
    if (failure) std::rethrow_exception(failure);
}

// Also covers a scene destroyed without Close; after a Close the client is already gone and
// DropClient does nothing.
void FightGameSceneManager::OnDestroy() {
    DropClient();
    engine::DeviceInstance<FightGameSceneManager>::Clear(GetDevice(), this);
}

void FightGameSceneManager::OnApplicationQuit() { DropClient(); }
