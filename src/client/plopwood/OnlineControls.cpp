/*
 * Keeps every player's board in step across a room: local moves go out as JSON messages, and
 * incoming ones are replayed on the board they name. Without a multiplayer manager, the move
 * senders drive the other boards directly. Incoming events pass through RecieveGameEvent,
 * Dispatch, Enqueue and RunReplays, sharing the per-player queues in _pending and the score floor
 * in _lastScore. A full board state skips the queue and discards what was waiting in it. Separate
 * tasks report the local score, and a reply that the game has ended leads through OnUpdateDone to
 * the result.
 */
#include "client/plopwood/OnlineControls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/BoardStateObject.h"
#include "client/plopwood/EnterSceneObject.h"
#include "client/plopwood/GameEventCode.h"
#include "client/plopwood/PlayerObject.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/plopwood/RandomSeed.h"
#include "client/plopwood/SwitchBallObject.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/Ref.h"
#include "engine/Waits.h"
#include "kits/bubble/LevelText.h"

using kit::bubble::BubbleGridBuilder;
using kit::bubble::ItemColor;

namespace {
// Null when there is no data manager or it holds no record, so callers test it. The returned
// shared pointer keeps the record alive while the caller uses it.
std::shared_ptr<InitGameRequest> Record(engine::Device& device) {
    VelmoraDataManager* data = VelmoraDataManager::instance(device);
    return data ? data->InitGame : nullptr;
}

// Besides NaN and infinities this refuses magnitudes of 1e6 and up. A double such as 1e300 is
// finite but does not fit a float, so the limit also keeps ToVec3's narrowing in range.
bool Finite(const MessageText::WirePosition& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) < 1e6 &&
           std::fabs(p.y) < 1e6 && std::fabs(p.z) < 1e6;
}

bool InGrid(int row, int column) {
    return row >= 0 && row < BubbleGridBuilder::kRows && column >= 0 && column < BubbleGridBuilder::kColumns;
}

// Events that name the sender's own board, as against a request for someone's board.
bool NamesSender(std::uint8_t code) { return code != GameEventCode::AskForBoard; }
}  // namespace

OnlineControls* OnlineControls::instance() { return engine::DeviceInstance<OnlineControls>::Find(); }

OnlineControls* OnlineControls::instance(engine::Device& device) {
    return engine::DeviceInstance<OnlineControls>::Find(device);
}

void OnlineControls::Awake() { engine::DeviceInstance<OnlineControls>::Set(GetDevice(), this); }

// Looks up by id rather than list position, because Start reassigns the ids. Empty references are
// skipped, and an unknown player gives null.
PlayerObject* OnlineControls::Board(int player) const {
    for (const auto& ref : playerObjects) {
        PlayerObject* board = ref.Get();
        if (board && board->id == player) return board;
    }
    return nullptr;
}

// Offline, all boards start at once. Online, just the local board starts here; another player's
// board starts when that player's EnterScene event arrives.
void OnlineControls::Start() {
    PlopwoodMultiplayerManager* manager = PlopwoodMultiplayerManager::instance(GetDevice());
    isOnline = manager != nullptr;
    if (!isOnline) {
        for (const auto& ref : playerObjects) {
            if (PlayerObject* board = ref.Get()) board->StartGame(testLevel, false);
        }
        return;
    }
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    localId = data && data->CurrentUser ? data->CurrentUser->Index : 0;
    // The index must match a board, since it becomes a board id below. Leaving here means no
    // handlers are registered and no board is started.
    if (localId < 0 || localId >= static_cast<int>(playerObjects.size())) {
        GetDevice().Log().Error("Plopwood: the local player's index " + std::to_string(localId) + " has no board");
        return;
    }
    // Both handlers are in place before EnterScene goes out at the end, so the answers it prompts
    // find a listener.
    _gameEvents = manager->OnGameEvent.Add(
        [this](const realtime::EventData& event, const EventSender& sender) { RecieveGameEvent(event, sender); });
    _connectionEvents = manager->OnConnectionEvent.Add(
        [this](int player, bool disconnected) { ConnectionEvent(player, disconnected); });
    // The scene's first board takes input, so it is always the local player's.
    for (std::size_t i = 0; i < playerObjects.size(); ++i) {
        PlayerObject* board = playerObjects[i].Get();
        if (!board) continue;
        const int position = static_cast<int>(i);
        // Swaps the local id with the one position 0 would have had. With four boards and localId
        // 2, positions 0, 1, 2, 3 get ids 2, 1, 0, 3, so each id is still used once.
        board->id = i == 0 ? localId : (position == localId ? 0 : position);
    }
    // Sorting by id makes index and id agree again when no entry is empty; an empty reference
    // sorts as id 0.
    std::stable_sort(playerObjects.begin(), playerObjects.end(), [](const auto& a, const auto& b) {
        return (a.Get() ? a.Get()->id : 0) < (b.Get() ? b.Get()->id : 0);
    });
    if (PlayerObject* local = Board(localId)) local->StartGame(testLevel, false);
    Send(GameEventCode::EnterScene, EnterSceneObject{localId}.ToString());
    auto record = Record(GetDevice());
    // VsComp turns off just the timed reports; launches and connects made online still start their
    // own.
    if (record && !record->VsComp) _periodic = StartTask(UpdateVelmoraServerDelay());
}

// Does nothing when the manager is gone, so callers need not check for it first.
void OnlineControls::Send(std::uint8_t code, std::string text) {
    if (PlopwoodMultiplayerManager* manager = PlopwoodMultiplayerManager::instance(GetDevice())) {
        manager->SendEvent(code, std::move(text));
    }
}

void OnlineControls::LaunchBallSend(const std::vector<engine::Vec3>& path, const kit::bubble::Square& target) {
    if (!isOnline) {
        for (const auto& ref : playerObjects) {
            PlayerObject* board = ref.Get();
            // LaunchBallRecieve takes the column before the row, while the message and GetSquare
            // put the row first.
            if (board && board->id != localId) board->LaunchBallRecieve(path, target.col, target.row);
        }
        return;
    }
    PlayerObject* local = Board(localId);
    if (!local) return;
    LaunchBallObject message;
    message.playerId = localId;
    for (const engine::Vec3& p : path) message.path.push_back({p.x, p.y, p.z});
    message.row = target.row;
    message.column = target.col;
    // Score, time and board sum are read together here, so the receiver gets three values that
    // belong to the same moment.
    message.score = local->Score();
    message.time = local->Time();
    message.boardHash = local->GetHashFromBoard();
    Send(GameEventCode::LaunchBall, message.ToString());
    StartReport();
}

void OnlineControls::ConnectBallSend(int row, int column, int score, int time) {
    if (!isOnline) {
        for (const auto& ref : playerObjects) {
            PlayerObject* board = ref.Get();
            if (!board || board->id == localId) continue;
            kit::bubble::Square* cell = board->gridBuilder->GetSquare(row, column);
            // Offline, the other board's ball is attached to the matching cell, provided that the
            // cell exists there and a launched ball is still present.
            if (cell && PlayerObject::Exists(board->launchingBall)) {
                board->main->AttachToFoundSquare(board->launchingBall, *cell);
            }
        }
        return;
    }
    Send(GameEventCode::ConnectBall, ConnectBallObject{localId, row, column, score, time}.ToString());
    StartReport();
}

void OnlineControls::SwitchBallSend() {
    if (!isOnline) {
        for (const auto& ref : playerObjects) {
            PlayerObject* board = ref.Get();
            if (!board || board->id == localId) continue;
            std::swap(board->launchingBall, board->basketBall);
            // The swap comes first because ChangeBoost is given the balls in their new roles.
            // Apply repeats the same two steps for a remote player.
            board->main->ChangeBoost(board->launchingBall, board->basketBall);
        }
        return;
    }
    Send(GameEventCode::SwitchBall, SwitchBallObject{localId}.ToString());
}

void OnlineControls::CreateBasketBallSend(ItemColor color, engine::Vec3 position) {
    if (!isOnline) {
        for (const auto& ref : playerObjects) {
            PlayerObject* board = ref.Get();
            if (board && board->id != localId) board->CreateBasketBallRemote(color, position);
        }
        return;
    }
    CreateBallObject message;
    message.playerId = localId;
    message.position = {position.x, position.y, position.z};
    // Sent as the name from ColorName, which the receiver turns back into a colour with
    // ParseColor.
    message.color = std::string(kit::bubble::ColorName(color));
    Send(GameEventCode::CreateBasketBall, message.ToString());
}

// The id names the board wanted, and that player's own client answers it. Calling this offline
// throws, as there is nobody to answer.
void OnlineControls::AskForBoard(int player) {
    if (!isOnline) throw std::runtime_error("no room to ask for the board of player " + std::to_string(player));
    ++_asked;
    Send(GameEventCode::AskForBoard, EnterSceneObject{player}.ToString());
}

bool OnlineControls::SendingBoardState() const {
    return std::any_of(_senders.begin(), _senders.end(), [](const engine::TaskHandle& h) { return h.Running(); });
}

void OnlineControls::BoardStateSend() { StartBoardStateSend(); }

void OnlineControls::StartBoardStateSend() {
    // Finished sends are cleared out before a new one is added, so the list does not grow with
    // each request. Sends still waiting for an idle board stay in it.
    std::erase_if(_senders, [](const engine::TaskHandle& h) { return !h.Running(); });
    _senders.push_back(StartTask(WaitIdleBoardStateSend()));
}

engine::Task OnlineControls::WaitIdleBoardStateSend() {
    // Held as a Ref and read again after each wait, because the board may be destroyed while this
    // task is suspended.
    engine::Ref<PlayerObject> local = Board(localId);
    // Idle when it goes out too: a launch in the frame between would leave the state half a shot
    // behind the events that follow it.
    for (;;) {
        while (local.Get() && !local.Get()->isBoardIdle()) co_await engine::NextFrame();
        co_await engine::NextFrame();
        // If the board is idle in one frame but a ball is launched before the next, this check
        // fails and the wait starts over. A vanished board also leaves the loop, and the task then
        // ends without sending.
        if (!local.Get() || local.Get()->isBoardIdle()) break;
    }
    PlayerObject* board = local.Get();
    if (!board) co_return;
    BoardStateObject message;
    message.playerId = localId;
    message.boardMap = board->GetJsonFromLevel();
    auto colorOf = [](const std::shared_ptr<kit::bubble::Ball>& ball) {
        // A ball that does not exist is sent under the name of ItemColor::random, so the field is
        // still filled.
        return std::string(kit::bubble::ColorName(PlayerObject::Exists(ball) ? ball->color : ItemColor::random));
    };
    message.basketColor = colorOf(board->basketBall);
    message.launchingColor = colorOf(board->launchingBall);
    message.score = board->Score();
    message.time = board->Time();
    Plopwood::RandomSeed* stream = Plopwood::RandomSeed::instance(GetDevice());
    // The receiver sets its counter for this player to the same number, so both sides continue the
    // stream from one point.
    message.randomIndex = stream ? stream->Counter(localId) : 0;
    Send(GameEventCode::BoardState, message.ToString());
}

void OnlineControls::Drop(std::uint8_t code, const std::string& why) {
    ++_dropped;
    GetDevice().Log().Warning("Plopwood: event " + std::to_string(code) + " dropped: " + why);
}

// The pointer refers to a session owned by the record, and the local shared pointer ends on
// return. Use the result at once and do not store it.
const UserSession* OnlineControls::SessionOf(int player) const {
    auto record = Record(GetDevice());
    if (!record) return nullptr;
    for (const auto& session : record->UsersSessions) {
        if (session && session->Index == player) return session.get();
    }
    return nullptr;
}

// Accepts a sender who matches any session in the record. Board requests need this looser test
// because they name the board's owner, not the sender.
bool OnlineControls::SenderIsPlayer(const EventSender& sender) const {
    auto record = Record(GetDevice());
    if (!record) return false;
    return std::any_of(record->UsersSessions.begin(), record->UsersSessions.end(),
                       [&](const auto& session) { return session && sender.Is(*session); });
}

// A passing score is also stored as the new floor, so this is more than a test. After 300, another
// 300 or a 350 passes and 280 is refused.
bool OnlineControls::ScoreAccepted(int player, int score) {
    if (score < 0) return false;
    auto it = _lastScore.find(player);
    if (it != _lastScore.end() && score < it->second) return false;
    _lastScore[player] = score;
    return true;
}

// Seconds left may run from 0 up to the full game length, both included. The local board's length
// is used for all players, with the default when there is no local board.
bool OnlineControls::TimeAccepted(int time) const {
    const PlayerObject* any = Board(localId);
    const int gameTime = any ? any->gameTime : PlayerObject::kDefaultGameTime;
    return time >= 0 && time <= gameTime;
}

void OnlineControls::RecieveGameEvent(const realtime::EventData& event, const EventSender& sender) {
    const realtime::Value* content = event.Content();
    const std::string* text = content ? content->TryGet<std::string>() : nullptr;
    if (!text) {
        Drop(event.code, "no message text");
        return;
    }
    Dispatch(event.code, *text, sender);
}

// Works in stages: read the message, match it to a board and a session, check the sender, then
// act. Board requests, entries and board states are handled on the spot, while moves are checked
// and queued. Each refusal returns before anything on the board changes.
void OnlineControls::Dispatch(std::uint8_t code, const std::string& text, const EventSender& sender) {
    std::string error;
    int playerId = 0;
    BoardStateObject state;
    Action action;
    action.code = code;
    switch (code) {
        case GameEventCode::EnterScene:
        case GameEventCode::AskForBoard:
            if (auto m = EnterSceneObject::FromString(text, &error)) playerId = m->playerId;
            break;
        case GameEventCode::BoardState:
            if (auto m = BoardStateObject::FromString(text, &error)) {
                state = std::move(*m);
                playerId = state.playerId;
            }
            break;
        case GameEventCode::CreateBasketBall:
            if (auto m = CreateBallObject::FromString(text, &error)) {
                action.create = std::move(*m);
                playerId = action.create.playerId;
            }
            break;
        case GameEventCode::LaunchBall:
            if (auto m = LaunchBallObject::FromString(text, &error)) {
                action.launch = std::move(*m);
                playerId = action.launch.playerId;
            }
            break;
        case GameEventCode::ConnectBall:
            if (auto m = ConnectBallObject::FromString(text, &error)) {
                action.connect = *m;
                playerId = action.connect.playerId;
            }
            break;
        case GameEventCode::SwitchBall:
            if (auto m = SwitchBallObject::FromString(text, &error)) playerId = m->playerId;
            break;
        default:
            Drop(code, "not a game event");
            return;
    }
    // The id cannot reveal a failed read, because it would stay 0 and 0 is also a player's id, so
    // the error text decides.
    if (!error.empty()) {
        Drop(code, "unreadable message: " + error);
        return;
    }
    PlayerObject* board = Board(playerId);
    const UserSession* named = SessionOf(playerId);
    if (!board || !named) {
        Drop(code, "no board for player " + std::to_string(playerId));
        return;
    }
    // The room server stamps who sent an event; a message may claim any player.
    if (NamesSender(code) ? !sender.Is(*named) : !SenderIsPlayer(sender)) {
        Drop(code, "sent by " + (sender.userId.empty() ? std::string("an unknown actor") : sender.userId) +
                       ", not by player " + std::to_string(playerId));
        return;
    }

    if (code == GameEventCode::AskForBoard) {
        // Requests for someone else's board are left to that player's client.
        if (playerId == localId) StartBoardStateSend();
        return;
    }
    // The local board has already made its own moves, so applying them again from the room would
    // double them.
    if (playerId == localId) return;
    if (code == GameEventCode::EnterScene) {
        // Both sides need to catch up: the newcomer's board is started, the local state is sent to
        // them, and theirs is requested.
        board->StartGame(testLevel, false);
        StartBoardStateSend();
        AskForBoard(playerId);
        return;
    }
    if (code == GameEventCode::BoardState) {
        // All checks on a board state come before StopReplays, so a refused one leaves the queue,
        // the stream counter and the board untouched.
        const auto basket = kit::bubble::ParseColor(state.basketColor);
        const auto launcher = kit::bubble::ParseColor(state.launchingColor);
        if (!basket || !launcher) {
            Drop(code, "unknown colour");
            return;
        }
        // A counter equal to kSeedCount is accepted, unlike an ordinary index; the player id must
        // stay below kMaxPlayers.
        if (state.randomIndex < 0 || state.randomIndex > Plopwood::RandomSeed::kSeedCount ||
            playerId >= Plopwood::RandomSeed::kMaxPlayers) {
            Drop(code, "seed counter " + std::to_string(state.randomIndex) + " outside the stream");
            return;
        }
        if (!TimeAccepted(state.time) || state.score < 0) {
            Drop(code, "time or score out of range");
            return;
        }
        // Parsed here just to validate it; ResetLevelFromJson below receives the text itself.
        const auto read =
            kit::bubble::ReadLevelText(state.boardMap, BubbleGridBuilder::kColumns, BubbleGridBuilder::kRows);
        if (!read.ok) {
            Drop(code, "board text: " + read.error);
            return;
        }
        // Moves still queued belong to the board being replaced, and replaying them over the new
        // state would put it out of step again.
        StopReplays(playerId);
        if (Plopwood::RandomSeed* stream = Plopwood::RandomSeed::instance(GetDevice())) {
            stream->SetCounter(playerId, state.randomIndex);
        }
        // Written directly rather than through ScoreAccepted, so a full state may lower the floor
        // for later moves.
        _lastScore[playerId] = state.score;
        board->ResetLevelFromJson(state.boardMap, *basket, *launcher, state.score, state.time);
        return;
    }

    // Moves for a board that has not started are ignored without being counted as dropped.
    if (!board->gameStarted) return;
    switch (code) {
        case GameEventCode::CreateBasketBall:
            if (!kit::bubble::ParseColor(action.create.color) || !Finite(action.create.position)) {
                Drop(code, "bad colour or position");
                return;
            }
            break;
        case GameEventCode::LaunchBall: {
            const auto& path = action.launch.path;
            if (path.empty() || path.size() > kMaxPathPoints || !std::all_of(path.begin(), path.end(), Finite)) {
                Drop(code, "flight path of " + std::to_string(path.size()) + " points refused");
                return;
            }
            // ScoreAccepted stands last because it stores the score: a launch with a bad cell or
            // time is refused before it can raise the floor.
            if (!InGrid(action.launch.row, action.launch.column) || !TimeAccepted(action.launch.time) ||
                !ScoreAccepted(playerId, action.launch.score)) {
                Drop(code, "cell, time or score out of range");
                return;
            }
            break;
        }
        case GameEventCode::ConnectBall:
            if (!InGrid(action.connect.row, action.connect.column) || !TimeAccepted(action.connect.time) ||
                !ScoreAccepted(playerId, action.connect.score)) {
                Drop(code, "cell, time or score out of range");
                return;
            }
            break;
        default:
            break;
    }
    Enqueue(playerId, std::move(action));
}

// Each player has at most one running replay task. The action is queued first, so a running task
// picks it up on its next pass and a new task finds work waiting.
void OnlineControls::Enqueue(int player, Action action) {
    _pending[player].push_back(std::move(action));
    auto it = _replays.find(player);
    if (it != _replays.end() && it->second.Running()) return;
    _replays[player] = StartTask(RunReplays(player));
}

void OnlineControls::Apply(PlayerObject& board, const Action& action) {
    switch (action.code) {
        case GameEventCode::CreateBasketBall:
            // The colour is dereferenced without a test, which relies on Dispatch having refused
            // names that do not parse.
            board.CreateBasketBallRemote(*kit::bubble::ParseColor(action.create.color),
                                         action.create.position.ToVec3());
            break;
        case GameEventCode::ConnectBall:
            board.ConnectBallRecieve(action.connect.row, action.connect.column, action.connect.score,
                                     action.connect.time);
            break;
        case GameEventCode::SwitchBall:
            std::swap(board.launchingBall, board.basketBall);
            board.main->ChangeBoost(board.launchingBall, board.basketBall);
            break;
        default:
            break;
    }
}

// A board's actions replay in the order they were sent: a launch waits for its board to be idle,
// and whatever came after it waits for the launch.
engine::Task OnlineControls::RunReplays(int player) {
    for (;;) {
        // The queue is looked up afresh on each pass and again after the idle wait, since the map
        // may change while the task is suspended and an old iterator could dangle.
        auto queue = _pending.find(player);
        if (queue == _pending.end() || queue->second.empty()) break;
        engine::Ref<PlayerObject> board = Board(player);
        if (!board.Get()) {
            queue->second.clear();
            break;
        }
        // Moves other than launches apply without waiting. For a queue of launch, connect, switch,
        // the launch waits for an idle board, then the connect and the switch both follow one
        // frame after it.
        if (queue->second.front().code != GameEventCode::LaunchBall) {
            const Action action = std::move(queue->second.front());
            queue->second.pop_front();
            Apply(*board.Get(), action);
            continue;
        }
        while (board.Get() && !board.Get()->isBoardIdle()) co_await engine::NextFrame();
        queue = _pending.find(player);
        if (!board.Get() || queue == _pending.end() || queue->second.empty()) break;
        const LaunchBallObject launch = std::move(queue->second.front().launch);
        queue->second.pop_front();
        PlayerObject* target = board.Get();
        target->Score(launch.score);
        target->Time(launch.time);
        target->LaunchBallRecieve(launch.Points(), launch.column, launch.row);
        co_await engine::NextFrame();
        // Compared after one frame, with the sum the sender took at launch. On a mismatch the full
        // board is requested, and when it arrives StopReplays ends this task and clears its queue.
        if (board.Get() && board.Get()->GetHashFromBoard() != launch.boardHash) AskForBoard(player);
    }
}

// Clears the queue and stops the task together, so the next Enqueue starts fresh. A player with
// neither is fine.
void OnlineControls::StopReplays(int player) {
    _pending.erase(player);
    auto it = _replays.find(player);
    if (it != _replays.end()) {
        StopTask(it->second);
        _replays.erase(it);
    }
}

void OnlineControls::ConnectionEvent(int player, bool disconnected) {
    PlayerObject* board = Board(player);
    if (!board) return;
    if (disconnected) {
        board->Disconnect();
    } else {
        board->Reconnect();
    }
}

engine::Task OnlineControls::UpdateVelmoraServerDelay() {
    // The first report comes after a full interval, not at once. The loop has no exit of its own
    // and runs until EndTasks stops it.
    co_await engine::Seconds(kReportSeconds);
    for (;;) {
        StartReport();
        co_await engine::Seconds(kReportSeconds);
    }
}

void OnlineControls::StartReport() {
    std::erase_if(_reports, [](const engine::TaskHandle& h) { return !h.Running(); });
    _reports.push_back(StartTask(UpdateVelmoraServer()));
}

engine::Task OnlineControls::UpdateVelmoraServer() {
    // A slow platform must not pile reports up; the next one carries the newer score anyway.
    if (*_inFlight >= kMaxReportsInFlight) co_return;
    PlayerObject* local = Board(localId);
    auto record = Record(GetDevice());
    if (!local || !record) co_return;
    // The count is shared, so the guard below can still lower it if this component is gone by
    // then. Being a destructor, the guard runs on every way out of the coroutine.
    std::shared_ptr<int> inFlight = _inFlight;
    ++*inFlight;
    struct Done {
        std::shared_ptr<int> count;
        ~Done() { --*count; }
    } done{inFlight};
    engine::Ref<OnlineControls> self = this;
    // The local score goes out with a flag that turns true once the local time reaches 0. The
    // callback holds a Ref because the reply may arrive after this object is destroyed.
    engine::Task call =
        VelmoraServices::UpdateUserSession(record->GroupId, static_cast<double>(local->Score()), local->Time() <= 0,
                                           [self](std::optional<UpdateSessionResponseMessage> reply) {
                                               if (reply && self.Get()) self.Get()->OnUpdateDone(*reply);
                                           });
    co_await call;
}

// Acts just on a successful reply that says the game has ended; other replies change nothing here.
void OnlineControls::OnUpdateDone(const UpdateSessionResponseMessage& reply) {
    if (!reply.Done || reply.ServerCode != ErrorCodes::GENERAL_OK || !reply.GameEnded) return;
    PlayerObject* local = Board(localId);
    if (!local) return;
    // Every final score first, then the verdict on them all.
    const auto& scores = reply.AllUsersScores;
    for (const auto& ref : playerObjects) {
        PlayerObject* board = ref.Get();
        // The score list is indexed by player id, so a board whose id lies beyond it keeps the
        // score it has.
        if (!board || !scores || board->id < 0 || board->id >= static_cast<int>(scores->size())) continue;
        const double value = (*scores)[static_cast<std::size_t>(board->id)];
        // The 2e9 limit lies below the largest 32-bit int, 2147483647, so the cast cannot
        // overflow. Fractions are cut off: 1234.9 becomes 1234.
        if (std::isfinite(value) && value >= 0.0 && value < 2e9) board->SetFinalScore(static_cast<int>(value));
    }
    // OpenWinLose receives 0 for a win, 1 for a loss and 2 for a tie.
    int result = 0;
    const auto& statuses = reply.AllUsersWinningStatuses;
    const int status = statuses && localId < static_cast<int>(statuses->size())
                           ? (*statuses)[static_cast<std::size_t>(localId)]
                           : static_cast<int>(GamesWinningStatus::None);
    if (status == static_cast<int>(GamesWinningStatus::Win)) {
        result = 0;
    } else if (status == static_cast<int>(GamesWinningStatus::Lose)) {
        result = 1;
    } else if (status == static_cast<int>(GamesWinningStatus::Tie)) {
        result = 2;
    } else {
        // With no verdict from the platform, the boards' scores decide. If the local score is 500
        // and the others have 500 and 600, the result goes from 0 to 2 to 1; a loss then stays, as
        // a tie can replace nothing but 0.
        for (const auto& ref : playerObjects) {
            const PlayerObject* board = ref.Get();
            if (!board || board == local) continue;
            if (board->Score() > local->Score()) {
                result = 1;
            } else if (result == 0 && board->Score() == local->Score()) {
                result = 2;
            }
        }
    }
    // All clocks are set to 0 before the local board shows the result.
    for (const auto& ref : playerObjects) {
        if (PlayerObject* board = ref.Get()) board->Time(0);
    }
    local->OpenWinLose(result);
    _result = result;
    EndTasks();
}

// Ends the timed report, the replays and the pending board sends. Tasks in _reports are left
// running, because this is reached from the reply to one of them.
void OnlineControls::EndTasks() {
    StopTask(_periodic);
    for (const auto& [player, handle] : _replays) StopTask(handle);
    _replays.clear();
    _pending.clear();
    for (const auto& handle : _senders) StopTask(handle);
    _senders.clear();
}

// Without a data manager to perform the exit, the room client is dropped directly; with neither
// object present, nothing happens.
void OnlineControls::QuitGame() {
    // The platform's exit drops the game's room client and tells whoever listens.
    if (VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice())) {
        data->ExitGame(false);
    } else if (PlopwoodMultiplayerManager* manager = PlopwoodMultiplayerManager::instance(GetDevice())) {
        manager->DropClient();
    }
}
