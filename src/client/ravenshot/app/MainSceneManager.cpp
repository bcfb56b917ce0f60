/*
 * Brings the match scene up and reacts when the match ends or the connection drops. Start
 * registers the manager and runs Init, which settles whether the match is online, initialises the
 * controllers one after another, subscribes to events and then signals readiness. Online, that
 * signal is a player property in the room; offline, it is a StartOfflineMatch event. The online
 * and playing flags are kept per device, outside the manager, and the disconnect handler uses the
 * playing flag to choose between carrying on and restarting.
 */
#include "client/ravenshot/app/MainSceneManager.h"

#include <algorithm>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/Initializable.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/common/CameraRotationSync.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Waits.h"
#include "engine/ui/Camera.h"

namespace {
// OnDestroy clears only the instance, so both flags keep their last values until something sets
// them again.
struct Shared {
    engine::Ref<MainSceneManager> instance;
    bool online = false;
    bool playing = false;
};
Shared& State() { return engine::DeviceLocal<Shared>::Get(); }
}  // namespace

MainSceneManager* MainSceneManager::Instance() { return State().instance.Get(); }
bool MainSceneManager::Online() { return State().online; }
void MainSceneManager::SetOnline(bool online) { State().online = online; }
bool MainSceneManager::Playing() { return State().playing; }
void MainSceneManager::SetPlaying(bool playing) { State().playing = playing; }

// Falls as the player's level rises: levels up to 3 give 4, level 4 gives 1 + 3 * 1/2 = 2.5, level
// 5 gives 2, and higher levels approach 1. The early return also keeps level 2 from dividing by
// zero.
float MainSceneManager::Difficulty(int level) {
    if (level < 3) return 4.0f;
    return 1.0f + 3.0f * std::min(1.0f, 1.0f / static_cast<float>(level - 2));
}

void MainSceneManager::Start() {
    State().instance = this;
    StartTask(Init());
}

void MainSceneManager::OnDestroy() {
    // The key must equal the one used to subscribe in Init, since those handlers capture this.
    Observer::Unsubscribe({this, 0});
    NetworkingObserver::Unsubscribe({this, 0});
    // Cleared only if it still points here, so a manager that has registered since is not wiped
    // out.
    if (State().instance.Get() == this) State().instance = nullptr;
}

engine::Task MainSceneManager::Init() {
    Observer::DispatchGameEvent(GameEvent::InitStarted, true);
    MatchInformation* match = MatchInformation::Instance();
    const bool singlePlayer = match && match->GameMode && match->GameMode->IsSinglePlayer;
    const bool computer = match && match->Players.size() > 1 && match->Players[1].IsAI;
    // Set before the controllers run, because the computer opponent's argument below is built from
    // it. Without a match record the scene counts as offline.
    SetOnline(!singlePlayer && match && !computer);

    const PlayerData* player = DataHolder::Player();
    // Without player data the level counts as 0, which gives 4.
    const float difficulty = Difficulty(player ? player->Level() : 0);
    for (Initializable* controller : GetGameObject().GetComponentsInChildren<Initializable>(true)) {
        std::any arg;
        switch (controller->InitKind()) {
            case Initializable::Kind::AI:
                arg = realtime::Value(realtime::Array{realtime::Value(!Online()), realtime::Value(difficulty)});
                break;
            case Initializable::Kind::ShootController: {
                engine::GameObject* target = TargetController::TargetGO();
                // The null is typed so that the std::any holds a Transform pointer in either case
                // and the receiver can cast it the same way.
                arg = target ? &target->GetTransform() : static_cast<engine::Transform*>(nullptr);
                break;
            }
            default:
                break;
        }
        engine::Task init = controller->Init(std::move(arg));
        // Each controller finishes before the next one starts, so the order of the components is
        // the order of initialisation.
        co_await init;
    }

    // Subscribed only after the controllers are ready, so neither handler runs for events raised
    // while they initialise.
    Observer::Subscribe(GameEvent::MatchFinished, {this, 0},
                        [this](const realtime::Value& args) { OnMatchFinished(args); });
    NetworkingObserver::Subscribe(NetworkingEvent::Disconnect, {this, 0},
                                  [this](RequestType type, const NetArg& args) { OnDisconnect(type, args); });

    if (Online()) {
        co_await engine::Seconds(3.0);
        // Looked up after the wait, not before it, because the room may have been left during
        // those three seconds.
        if (realtime::Client* client = MatchRoom::Client(); client && client->InRoom()) {
            client->SetLocalPlayerProperties(
                realtime::Table{{std::string(Misc::Globals::IsPlayerReady), realtime::Value(true)}});
        }
        co_await engine::Seconds(0.1);
    } else {
        // Nothing to stream against the computer.
        if (engine::Camera* camera = engine::Camera::Main()) {
            for (CameraRotationSync* view : camera->GetGameObject().GetComponents<CameraRotationSync>()) {
                GetDevice().Destroy(view);
            }
        }
        co_await engine::Seconds(0.1);
    }
    Observer::DispatchGameEvent(GameEvent::ControlPlayerUI, true,
                                realtime::Array{realtime::Value(std::int32_t{-1}), realtime::Value(false)});
    if (!Online()) Observer::DispatchGameEvent(GameEvent::StartOfflineMatch, true);
    co_await engine::NextFrame();
    // Set last, a frame after the start events, so it stays false while any step of Init is
    // pending.
    _started = true;
}

void MainSceneManager::LeaveRoom() {
    // Cleared before leaving, so a disconnect that arrives from here on restarts instead of being
    // treated as mid-match.
    SetPlaying(false);
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) manager->LeaveRoom();
}

void MainSceneManager::InstantNewGame(bool nextCareerTask) {
    if (MatchInformation* match = MatchInformation::Instance()) {
        // Both flags are stored before the room is left, so whatever runs on leaving already finds
        // them.
        match->ReplaySameMatch = true;
        match->NextCareerTask = nextCareerTask;
    }
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) manager->LeaveRoom();
}

// Once the match is over, a disconnect leads to a restart again.
void MainSceneManager::OnMatchFinished(const realtime::Value&) { SetPlaying(false); }

void MainSceneManager::OnDisconnect(RequestType, const NetArg&) {
    // A lost web page is no reason to throw away a match in progress; the room has its own
    // reconnect.
    if (Playing()) {
        GetDevice().Log().Warning("offline during a match: the match goes on");
        return;
    }
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) manager->Restart();
}
