#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/ravenshot/app/Initializable.h"
#include "engine/TaskHandle.h"
#include "realtime/Value.h"

class BaseMode;

// Runs a rifle match from readiness to its end: each move's sequence, the round and turn advance
// through the mode, the end, and the 8 s reset after a reconnection. Owns the turn state the
// other controllers read; both devices of a room match run it on the same events.
class MatchController : public Initializable {
public:
    // Turn state, one match per device.
    static int Rounds();
    static void SetRounds(int rounds);
    static int CurrentRound();
    static void SetCurrentRound(int round);
    static void GoToNextRound();
    static std::vector<std::int32_t>& PlayerIds();
    static std::int32_t ActivePlayerID();
    static void SetActivePlayerID(std::int32_t id);
    static bool CanShoot();
    static void SetCanShoot(bool canShoot);
    static float MoveTimer();
    static bool IsLocalPlayerTurn();
    // The latest OnShot was a real shot that this move took; the other OnShot handlers read it
    // (they run after the match controller, which subscribes first).
    static bool ShotAccepted();
    // Online: the shot controller has sent its verdict on a shot of this move; the master's move
    // clock then leaves the move's end to that verdict.
    static void VerdictSent();
    // Back to the state before any match (7 rounds).
    static void ResetTurnState();

    // Real seconds the match waits after a reconnection before it proceeds again.
    static constexpr double ResetSeconds = 8.0;
    // Game seconds between a time-out and the next move offline.
    static constexpr double TimeOutPause = 3.0;

    engine::Task Init(std::any arg) override;

    void Proceed();
    void StartOfflineMatch();
    void OnMatchStarted();
    void StartMove();
    // args: {u, v}; u = -1 for a time-out.
    void OnShot(const realtime::Value& args);
    void OnAfterMoveAnimationsFinished();
    void OnMoveEnded(const realtime::Value& args);
    void OnMatchFinishedBeforehand(const realtime::Value& args);
    void OnPlayerReconnected();
    void OnGameResetAndProceed();
    void StopMove(bool timeOut);

    bool WaitingToProceed() const { return _waitingToProceed; }
    bool ProceedBlocked() const { return _proceedBlocked; }
    bool Finished() const { return _finished; }

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void BroadcastScore(float score);
    engine::Task WaitForPlayersReady();
    engine::Task WaitForBothPlayersReadyToProceed();
    engine::Task TimerEnumerator();
    engine::Task ResetAndProceedRoutine();
    engine::Task ProceedAfter(double seconds);

    std::shared_ptr<BaseMode> _mode;
    engine::TaskHandle _resetAndProceedRoutine;
    engine::TaskHandle _proceedRoutine;
    engine::TaskHandle _timerRoutine;
    engine::TaskHandle _readyRoutine;
    bool _waitingToProceed = false;
    bool _proceedBlocked = false;
    bool _finished = false;
};
