#include "client/ravenshot/match/MatchController.h"

#include <algorithm>
#include <cmath>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchRoom.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Waits.h"

namespace {
struct TurnState {
    int rounds = 7;
    int currentRound = 0;
    std::vector<std::int32_t> playerIds;
    std::int32_t activePlayer = 0;
    bool canShoot = false;
    float moveTimer = 0;
    bool localTurn = false;
    bool shotAccepted = false;
    // Online: this device has judged a shot of the current move and its verdict is still on its
    // way through the room.
    bool verdictSent = false;
};
TurnState& Turn() { return engine::DeviceLocal<TurnState>::Get(); }

bool PropertyTrue(const realtime::Player& player, std::string_view key) {
    const auto it = player.properties.find(std::string(key));
    if (it == player.properties.end()) return false;
    const bool* value = it->second.TryGet<bool>();
    return value && *value;
}

// Everyone in a room of two (or more) has the flag set; a missing flag counts as not set.
bool AllMembersHave(std::string_view key) {
    const realtime::Room* room = MatchRoom::Room();
    if (room == nullptr || room->players.size() < 2) return false;
    return std::all_of(room->players.begin(), room->players.end(),
                       [&](const auto& entry) { return PropertyTrue(entry.second, key); });
}
}  // namespace

int MatchController::Rounds() { return Turn().rounds; }
void MatchController::SetRounds(int rounds) { Turn().rounds = rounds; }
int MatchController::CurrentRound() { return Turn().currentRound; }
void MatchController::SetCurrentRound(int round) { Turn().currentRound = round; }
void MatchController::GoToNextRound() { ++Turn().currentRound; }
std::vector<std::int32_t>& MatchController::PlayerIds() { return Turn().playerIds; }
std::int32_t MatchController::ActivePlayerID() { return Turn().activePlayer; }
void MatchController::SetActivePlayerID(std::int32_t id) { Turn().activePlayer = id; }
bool MatchController::CanShoot() { return Turn().canShoot; }
void MatchController::SetCanShoot(bool canShoot) { Turn().canShoot = canShoot; }
float MatchController::MoveTimer() { return Turn().moveTimer; }
bool MatchController::IsLocalPlayerTurn() { return Turn().localTurn; }
bool MatchController::ShotAccepted() { return Turn().shotAccepted; }
void MatchController::VerdictSent() { Turn().verdictSent = true; }
void MatchController::ResetTurnState() { Turn() = TurnState{}; }

engine::Task MatchController::Init(std::any) {
    try {
        MatchInformation* match = MatchInformation::Instance();
        if (match == nullptr || !match->GameMode) throw std::runtime_error("no match to run");
        _mode = match->GameMode;
        TurnState& turn = Turn();
        turn.rounds = _mode->GetRounds();
        turn.playerIds.clear();
        if (MainSceneManager::Online()) {
            turn.activePlayer = MatchRoom::MasterActor();
        } else {
            turn.activePlayer = 0;
            turn.playerIds = {0};
            if (dynamic_cast<MultiplayerMode*>(_mode.get())) turn.playerIds.push_back(1);
        }
        turn.currentRound = 0;
        turn.moveTimer = 0;
        turn.canShoot = false;
        turn.verdictSent = false;
        _finished = false;
        Subscribe();
        // The record may predate this match's bus; its restore listens on the bus that carries it.
        MatchInformation::SubscribeToBus();
        if (MainSceneManager::Online()) _readyRoutine = StartTask(WaitForPlayersReady());
    } catch (const std::exception& e) {
        GetDevice().Log().Error(std::string("Error initiating MatchController: ") + e.what());
        if (auto* manager = Ravenshot::ApplicationManager::Instance()) {
            manager->CancelConnect();
            manager->LeaveRoom();
        }
    }
    co_await engine::NextFrame();
}

void MatchController::Subscribe() {
    const auto on = [this](GameEvent e, int tag, auto fn) { Observer::Subscribe(e, {this, tag}, fn); };
    on(GameEvent::WeaponReady, 0, [this](const realtime::Value&) { StartMove(); });
    on(GameEvent::OnShot, 0, [this](const realtime::Value& v) { OnShot(v); });
    on(GameEvent::AfterShotAnimationsFinished, 0, [this](const realtime::Value&) { OnAfterMoveAnimationsFinished(); });
    on(GameEvent::MoveEnded, 0, [this](const realtime::Value& v) { OnMoveEnded(v); });
    on(GameEvent::StartOfflineMatch, 0, [this](const realtime::Value&) { StartOfflineMatch(); });
    on(GameEvent::MatchStarted, 0, [this](const realtime::Value&) { OnMatchStarted(); });
    // Its own tag: the regular end removes this one handler alone.
    on(GameEvent::MatchFinished, 1, [this](const realtime::Value& v) { OnMatchFinishedBeforehand(v); });
    on(GameEvent::PlayerReconnected, 0, [this](const realtime::Value&) { OnPlayerReconnected(); });
    on(GameEvent::ResetAndProceed, 0, [this](const realtime::Value&) { OnGameResetAndProceed(); });
}

void MatchController::OnDestroy() {
    Observer::Unsubscribe({this, 0});
    Observer::Unsubscribe({this, 1});
}

engine::Task MatchController::WaitForPlayersReady() {
    const int maxStart = MatchRoom::MaxStartTimeSeconds();
    const double started = GetDevice().Time().FrameGameTime();
    for (;;) {
        const bool ready = AllMembersHave(Misc::Globals::IsPlayerReady);
        std::vector<std::int32_t>& ids = Turn().playerIds;
        ids.clear();
        if (const realtime::Room* room = MatchRoom::Room()) {
            for (const auto& [actor, player] : room->players) ids.push_back(actor);
        }
        co_await engine::Seconds(0.5);
        if (ready) {
            if (ids.size() >= 2 && ids[0] != MatchRoom::MasterActor()) std::swap(ids[0], ids[1]);
            Observer::DispatchGameEvent(GameEvent::BothPlayersReady, true);
            co_return;
        }
        if (maxStart > 0 && GetDevice().Time().FrameGameTime() - started >= maxStart) {
            GetDevice().Log().Warning("the other player did not get ready in time; the match is over");
            // Each device gives up on its own clock: the other one may be the device that is gone.
            Observer::DispatchGameEvent(GameEvent::MatchFinished, true, true);
            co_return;
        }
    }
}

void MatchController::StartOfflineMatch() {
    Observer::DispatchGameEvent(
        _mode && _mode->IsSinglePlayer ? GameEvent::OfflinePlayerReady : GameEvent::BothPlayersReady, true);
}

void MatchController::OnMatchStarted() { Proceed(); }

void MatchController::Proceed() {
    if (!MainSceneManager::Playing()) return;
    if (MainSceneManager::Online()) {
        if (_waitingToProceed && _proceedRoutine.Running()) StopTask(_proceedRoutine);
        _proceedRoutine = StartTask(WaitForBothPlayersReadyToProceed());
    } else {
        Observer::DispatchGameEvent(GameEvent::InitTarget, true);
        Observer::DispatchGameEvent(GameEvent::PlayerInitiating, true, Turn().activePlayer);
    }
    if (_mode && _mode->IsTurnBased) Turn().moveTimer = 0;
}

engine::Task MatchController::WaitForBothPlayersReadyToProceed() {
    MatchInformation::SaveRoomState(false);
    _waitingToProceed = true;
    for (;;) {
        if (_proceedBlocked) co_return;
        const bool ready = AllMembersHave(Misc::Globals::RoomKeys::PlayerReadyToProceed);
        co_await engine::NextFrame();
        if (ready) break;
    }
    _waitingToProceed = false;
    Observer::DispatchGameEvent(GameEvent::InitTarget, true);
    Observer::DispatchGameEvent(GameEvent::PlayerInitiating, false, Turn().activePlayer);
    if (MatchRoom::IsMaster()) MatchRoom::TransferViews(Turn().activePlayer);
}

void MatchController::StartMove() {
    TurnState& turn = Turn();
    MatchInformation* match = MatchInformation::Instance();
    if (MainSceneManager::Online()) {
        const PlayerInfo* active = match ? match->GetPlayer(turn.activePlayer) : nullptr;
        turn.localTurn = active && active->AssosiatedNetworkPlayer && active->AssosiatedNetworkPlayer->isLocal;
        // Each device follows the turn: the mover streams its views, the other one reads them.
        MatchRoom::SetViewOwner(turn.activePlayer);
    } else {
        turn.localTurn = turn.activePlayer == 0;
    }
    Observer::DispatchGameEvent(GameEvent::ControlPlayerUI, true,
                                realtime::Array{realtime::Value(turn.activePlayer), realtime::Value(true)});
    turn.canShoot = true;
    turn.shotAccepted = false;
    turn.verdictSent = false;
    if (_mode && _mode->HasTime()) {
        if (_timerRoutine.Running()) StopTask(_timerRoutine);
        _timerRoutine = StartTask(TimerEnumerator());
    }
}

engine::Task MatchController::TimerEnumerator() {
    const float limit = _mode->GetRoundTime();
    TurnState& turn = Turn();
    for (;;) {
        co_await engine::EndOfFrame{};
        if (turn.canShoot) turn.moveTimer += GetDevice().Time().DeltaTime();
        if (turn.moveTimer < limit) continue;
        if (!MainSceneManager::Online()) {
            if (_mode->IsTurnBased) OnShot(realtime::FloatArray{-1.0f, -1.0f});
            StopMove(true);
        } else if (turn.verdictSent) {
            // The master has judged a shot that came in before the limit and its verdict is on
            // its way back: that verdict ends the move (after the shot's animations). A time-out
            // raised behind it would end the same move a second time on both devices.
            continue;
        } else if (MatchRoom::IsMaster()) {
            // The master alone decides a time-out and both devices apply its verdict, so a shot
            // that crosses the limit scores alike on both.
            // Shooting stays open until the verdict comes back: a shot sent meanwhile arrives after it
            // on both devices and is dropped there as stale. The verdict also lowers the gun on each
            // device (OnShot), so no HideWeapon goes out: the room takes that only from the mover.
            Observer::DispatchGameEvent(GameEvent::OnShot, false, realtime::FloatArray{-1.0f, -1.0f});
            Observer::DispatchGameEvent(GameEvent::MoveEnded, false, false);
        }
        co_return;
    }
}

void MatchController::OnShot(const realtime::Value& args) {
    TurnState& turn = Turn();
    float u = 0, v = 0;
    if (const auto* f = args.TryGet<realtime::FloatArray>(); f && f->size() >= 2) {
        u = (*f)[0];
        v = (*f)[1];
    } else {
        GetDevice().Log().Warning("a shot without its hit point is ignored");
        turn.shotAccepted = false;
        return;
    }
    // One verdict per move: whatever arrives after it (a shot behind a time-out) is stale.
    if (!turn.canShoot) {
        turn.shotAccepted = false;
        return;
    }
    turn.canShoot = false;
    const bool timeOut = u == -1.0f;
    turn.shotAccepted = !timeOut;
    // A third value of 0 is a miss or a hit beside the target.
    const auto& values = *args.TryGet<realtime::FloatArray>();
    const bool onTarget = values.size() < 3 || values[2] != 0.0f;
    const float score = timeOut ? -1.0f : onTarget ? TargetController::GetScoreForPoint(u, v) : 0.0f;
    BroadcastScore(score);
    if (_timerRoutine.Running()) StopTask(_timerRoutine);
    // Online a time-out is the master's verdict, which every device applies here: each lowers its
    // gun and hides the controls itself, whoever was moving. Offline StopMove does it.
    if (timeOut && MainSceneManager::Online()) Observer::DispatchGameEvent(GameEvent::HideWeapon, true);
}

void MatchController::BroadcastScore(float score) {
    const TurnState& turn = Turn();
    bool shooterIsLocal = false;
    if (MainSceneManager::Online()) {
        shooterIsLocal = turn.activePlayer == MatchRoom::LocalActor();
    } else if (MatchInformation* match = MatchInformation::Instance()) {
        const PlayerInfo* active = match->GetPlayer(turn.activePlayer);
        shooterIsLocal = active && !active->IsAI;
    }
    Observer::DispatchGameEvent(
        GameEvent::UpdateScores, true,
        realtime::Array{realtime::Value(shooterIsLocal), realtime::Value(turn.currentRound), realtime::Value(score)});
}

void MatchController::OnAfterMoveAnimationsFinished() {
    Observer::DispatchGameEvent(GameEvent::MoveEnded, false, false);
}

void MatchController::StopMove(bool timeOut) {
    Turn().canShoot = false;
    Observer::DispatchGameEvent(GameEvent::HideWeapon, false);
    Observer::DispatchGameEvent(GameEvent::MoveEnded, false, timeOut);
}

void MatchController::OnMoveEnded(const realtime::Value& args) {
    if (_finished) return;
    const bool* flag = args.TryGet<bool>();
    const bool timeOut = flag && *flag;
    if (_timerRoutine.Running()) StopTask(_timerRoutine);
    Turn().canShoot = false;
    if (_mode->CheckTaskFinishedOrGoToNextRound()) {
        _finished = true;
        Observer::Unsubscribe({this, 1});
        if (MainSceneManager::Playing()) Observer::DispatchGameEvent(GameEvent::MatchFinished, false);
        SetEnabled(false);
    } else if (timeOut) {
        _proceedRoutine = StartTask(ProceedAfter(TimeOutPause));
    } else {
        Proceed();
    }
    MatchInformation::SaveRoomState(false);
}

engine::Task MatchController::ProceedAfter(double seconds) {
    co_await engine::Seconds(seconds);
    Proceed();
}

void MatchController::OnMatchFinishedBeforehand(const realtime::Value&) {
    StopMove(false);
    StopAllTasks();
}

void MatchController::OnPlayerReconnected() { Observer::DispatchGameEvent(GameEvent::ResetAndProceed, false); }

void MatchController::OnGameResetAndProceed() {
    if (_resetAndProceedRoutine.Running()) StopTask(_resetAndProceedRoutine);
    _resetAndProceedRoutine = StartTask(ResetAndProceedRoutine());
}

engine::Task MatchController::ResetAndProceedRoutine() {
    _proceedBlocked = true;
    co_await engine::RealSeconds(ResetSeconds);
    MatchInformation::SaveRoomState(true);
    _proceedBlocked = false;
    Proceed();
}
