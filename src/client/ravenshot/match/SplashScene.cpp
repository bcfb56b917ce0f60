/*
 * Checks the game-start record, builds the local player from it and makes sure an application
 * manager exists before handing it the record. Control then splits into one of two tasks: a match
 * against the computer connects after one frame, while an online match polls until the client is
 * in the lobby. The checks, the manager's status callback and the polling task all write the same
 * status text. If the opponent leaves early, the tasks are stopped and that text is cleared.
 */
#include "client/ravenshot/match/SplashScene.h"

#include <stdexcept>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/InitGameRequestExtensions.h"
#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/common/SoundManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/PlayerData.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ui/framework/ErrorMessage.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"

void SplashScene::Start() {
    // StartGame may have subscribed already, on the bus it made; one handler, or one outlives us.
    Observer::Unsubscribe({this, 0});
    Observer::Subscribe(GameEvent::MatchFinished, {this, 0},
                        [this](const realtime::Value&) { OnSecondPlayerLeftBeforeMatchStarted(); });
}

void SplashScene::OnDestroy() {
    // The handlers on the bus and on the status event capture this, so both hooks must go before
    // the object does.
    Observer::Unsubscribe({this, 0});
    _statusHook = {};
}

std::string SplashScene::CheckRecord(const InitGameRequest* gameParams) {
    if (gameParams == nullptr) return "There is no game to start.";
    // InitPlayer reads entries 1 and 2, so three entries are the least that keeps its at() calls
    // from throwing.
    if (gameParams->GameInstructions.size() < 3) return "The game could not be started: its settings are incomplete.";
    if (gameParams->UsersSessions.empty()) return "The game could not be started: it has no players.";
    // The level itself is dropped; an exception from either call is the answer. The level registry
    // has to be filled before this runs, which StartGame sees to.
    try {
        (void)LevelManager::Instance().GetMultiplayerLevel(InitGameRequestExtensions::GetLevelID(*gameParams));
    } catch (const std::exception&) {
        return "The game could not be started: its level is unknown.";
    }
    return {};
}

void SplashScene::StartGame(std::shared_ptr<InitGameRequest> gameParams) {
    LevelManager& levels = LevelManager::Of(GetDevice());
    if (levels.MultiplayerLevels.empty()) levels.LoadFrom(GetDevice().Resources());
    // A record the game cannot play would leave the player on the start scene for good.
    if (const std::string problem = CheckRecord(gameParams.get()); !problem.empty()) {
        GetDevice().Log().Error("the rifle game cannot start: " + problem);
        _statusText = problem;
        // The platform's box stays up across the way back to the menu.
        if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) box->ShowMessage(UnplayableTitle, problem, true);
        // Calling an empty std::function throws, and setting this callback is optional.
        if (OnUnplayable) OnUnplayable(problem);
        return;
    }
    try {
        InitPlayer(*gameParams);
        Ravenshot::ApplicationManager* manager = Ravenshot::ApplicationManager::Instance();
        if (manager == nullptr) {
            // The registry is made above, before the record's level is checked; then the sound
            // player and the application manager, once per start from the platform.
            if (SoundManager::Instance() == nullptr) SoundManager::Create(GetDevice());
            engine::GameObject* object = GetDevice().CreateObject("ApplicationManager");
            manager = &object->AddComponent<Ravenshot::ApplicationManager>();
        }
        // Hooked before Init, so a status raised while Init runs already reaches the status line.
        _statusHook = manager->ConnectionStatusChange.Add([this](const std::string& status, bool unsubscribe) {
            AppManager_ConnectionStatusChange(status, unsubscribe);
        });
        manager->Init(gameParams);
        // Init made this game's bus; the start point listens on it.
        Observer::Subscribe(GameEvent::MatchFinished, {this, 0},
                            [this](const realtime::Value&) { OnSecondPlayerLeftBeforeMatchStarted(); });
        if (gameParams->VsComp) {
            _statusHook = {};
            _connection = StartTask(StartWithComputer());
        } else {
            _connection = StartTask(WaitForConnection());
        }
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string("the rifle game did not start: ") + e.what());
        // Rethrown after logging, so the caller learns of the failed start too.
        throw;
    }
}

// Needs at least three GameInstructions, otherwise at() throws; StartGame has run CheckRecord
// first, and a direct caller must ensure the same.
void SplashScene::InitPlayer(const InitGameRequest& gameParams) {
    auto player = std::make_shared<PlayerData>();
    player->Experience = gameParams.GameInstructions.at(2);
    if (const auto local = InitGameRequestExtensions::GetLocalUser(gameParams)) player->Name = local->PlayerName;
    // The ID tells whether the local user holds the first session: sessions {local, other} give 1,
    // {other, local} give 0. An empty list or a null first entry also gives 0.
    player->ID =
        !gameParams.UsersSessions.empty() && gameParams.UsersSessions[0] && gameParams.UsersSessions[0]->CurrentUser
            ? 1
            : 0;
    player->Weapons = {gameParams.GameInstructions.at(1)};
    DataHolder::UpdatePlayer(player);
}

engine::Task SplashScene::StartWithComputer() {
    co_await engine::NextFrame();
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) manager->ConnectToGame(true);
    co_await engine::NextFrame();
}

engine::Task SplashScene::WaitForConnection() {
    _statusText = "Connecting to server...";
    for (;;) {
        co_await engine::Seconds(ConnectionPollSeconds);
        // The manager is looked up afresh after each wait, since it may have gone or lost its
        // client meanwhile. A lobby reached 1.2 seconds in is noticed at the third poll, about 1.5
        // seconds in.
        auto* manager = Ravenshot::ApplicationManager::Instance();
        if (manager && manager->Client() && manager->Client()->InLobby()) {
            _statusText = "Connecting to game...";
            try {
                manager->ConnectToGame(false);
            } catch (const std::exception& e) {
                GetDevice().Log().Error(e.what());
            }
            co_return;
        }
    }
}

void SplashScene::ExitButton() {
    if (auto* manager = Ravenshot::ApplicationManager::Instance()) manager->Exit();
}

void SplashScene::AppManager_ConnectionStatusChange(const std::string& status, bool unsubscribe) {
    _statusText = status;
    // The sender decides when updates end; the text is stored first, so the last status stays
    // readable after the hook is dropped.
    if (unsubscribe) _statusHook = {};
}

void SplashScene::OnSecondPlayerLeftBeforeMatchStarted() {
    GetDevice().Log().Info("Second player left before match started");
    Observer::Unsubscribe({this, 0});
    // Ends a lobby poll still under way, which could otherwise connect without the opponent and
    // write over the status cleared below.
    StopAllTasks();
    _statusText.clear();
    _opponentLeftShown = true;
}
