#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/hosting/InitGameRequest.h"
#include "engine/Behaviour.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"
#include "realtime/Value.h"

// The start scene's start point: turns the game-start record into the local player, creates the
// game's persistent managers once, and leads to a match against the computer or into the room.
class SplashScene : public engine::Behaviour {
public:
    static constexpr double ConnectionPollSeconds = 0.5;
    // The message box's title over why a record cannot start a match.
    static constexpr const char* UnplayableTitle = "Rifle match";

    // The status line.
    const std::string& StatusText() const { return _statusText; }
    bool OpponentLeftShown() const { return _opponentLeftShown; }
    // Called when the record cannot start a match: the message is shown and the game goes back.
    std::function<void(const std::string& message)> OnUnplayable;

    void StartGame(std::shared_ptr<InitGameRequest> gameParams);
    void InitPlayer(const InitGameRequest& gameParams);
    void ExitButton();
    void AppManager_ConnectionStatusChange(const std::string& status, bool unsubscribe);
    void OnSecondPlayerLeftBeforeMatchStarted();
    // Why a record cannot start a rifle match; empty when it can.
    static std::string CheckRecord(const InitGameRequest* gameParams);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task StartWithComputer();
    engine::Task WaitForConnection();

    std::string _statusText;
    bool _opponentLeftShown = false;
    engine::Subscription _statusHook;
    engine::TaskHandle _connection;
};
