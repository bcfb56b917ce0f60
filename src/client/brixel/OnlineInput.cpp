/*
 * Keeps the boards of all players in step across devices and reports the local score to the
 * server. Start assigns boards to players and starts the local one, or every board in a game
 * against the computer. Local moves go out with a hash of the resulting board; incoming moves and
 * whole boards are checked against their sender, queued per player and applied when that board is
 * quiet. A hash that differs leads to AskForBoard, which the other devices answer with their own
 * full state. Reports run on a timer until a reply says the game has ended, and that reply sets
 * the final scores and stops the tasks.
 */
#include "client/brixel/OnlineInput.h"

#include <algorithm>
#include <cmath>

#include "client/brixel/BrixelCommunication.h"
#include "client/brixel/GameBoard.h"
#include "client/brixel/GameScene.h"
#include "client/brixel/LevelToJson.h"
#include "client/brixel/MultiplayerManager.h"
#include "client/brixel/PlayerUI.h"
#include "client/brixel/RandomSeed.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {
struct Instance {
    engine::Ref<OnlineInput> input;
};

std::shared_ptr<InitGameRequest> Record(engine::Device& device) {
    VelmoraDataManager* data = VelmoraDataManager::instance(device);
    return data ? data->InitGame : nullptr;
}

// Nothing moves on the board and nothing waits to: no swap, cascade, award, pending explosion or
// tile still carried by a tween.
bool Quiet(GameBoard& board) {
    // The board's own check comes first; the tile scan adds tiles that a tween still carries.
    // Empty cells are null and are passed over.
    if (!board.IsQuiet()) return false;
    return std::none_of(board.tiles.begin(), board.tiles.end(), [](kit::match3::Tile* tile) {
        return tile && engine::tween::IsMovedByTween(&tile->GetGameObject());
    });
}

// Declared ahead because WaitForSilentBoard, further up than the definition, installs boards
// directly when there is no room.
void Install(GameBoard& board, const BoardState& state);
}  // namespace

OnlineInput* OnlineInput::instance() {
    engine::Device* device = engine::Device::CurrentOrNull();
    return device ? instance(*device) : nullptr;
}

OnlineInput* OnlineInput::instance(engine::Device& device) {
    const Instance* slot = engine::DeviceLocal<Instance>::Find(device);
    return slot ? slot->input.Get() : nullptr;
}

void OnlineInput::Awake() { engine::DeviceLocal<Instance>::Get(GetDevice()).input = this; }

// Finds a board by player index, relying on gameBoards being ordered by playerId. Null for an
// index outside the boards in play, for a destroyed board, and for a slot whose board belongs to
// another player, as can happen before StartLocal has sorted them.
GameBoard* OnlineInput::Board(int player) const {
    if (player < 0 || player >= _count || player >= static_cast<int>(gameBoards.size())) return nullptr;
    GameBoard* board = gameBoards[static_cast<std::size_t>(player)].Get();
    return board && board->playerId == player ? board : nullptr;
}

void OnlineInput::Debugg(const std::string& line, int player) {
    engine::ui::Text* text = debugText.Get();
    if (text) {
        text->SetText(text->GetText() + "\n<color=" + (player == _local ? "yellow" : "white") + ">" +
                      std::to_string(debuggId) + ")" + line + "</color>");
    }
    // Counts even without a text to write to, so the numbers give the order of all lines, shown or
    // not.
    ++debuggId;
}

void OnlineInput::Drop(std::uint8_t code, const std::string& why) {
    ++_dropped;
    GetDevice().Log().Warning("Brixel: event " + std::to_string(code) + " dropped: " + why);
}

// Matches on the session's Index, not on its place in the list, which may also hold null entries.
// The raw pointer belongs to the record, so use it at once and do not keep it across a co_await.
const UserSession* OnlineInput::SessionOf(int player) const {
    auto record = Record(GetDevice());
    if (!record) return nullptr;
    for (const auto& session : record->UsersSessions) {
        if (session && session->Index == player) return session.get();
    }
    return nullptr;
}

bool OnlineInput::SenderIsAnyPlayer(const EventSender& sender) const {
    auto record = Record(GetDevice());
    if (!record) return false;
    return std::any_of(record->UsersSessions.begin(), record->UsersSessions.end(),
                       [&](const auto& session) { return session && sender.Is(*session); });
}

// The pools must exist before the level is loaded into them. _startLoad is true just while
// LoadLevel runs, which is how the OnAskForBoard hook tells a start load from any later one. A
// load that fails leaves the board without a panel and not started.
void OnlineInput::StartBoard(GameBoard& board) {
    const int player = board.playerId;
    board.InitializeObjectPools();
    _startLoad[player] = true;
    const bool loaded = board.LoadLevel();
    _startLoad[player] = false;
    if (!loaded) return;
    if (auto* panel = board.GetGameObject().GetComponent<PlayerUI>()) panel->Initialize();
    board.StartGame();
}

void OnlineInput::Start() {
    auto record = Record(GetDevice());
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    const int players = record ? static_cast<int>(record->UsersSessions.size()) : static_cast<int>(gameBoards.size());
    // More boards than players, or fewer: only as many as both have take part.
    _count = std::min(static_cast<int>(gameBoards.size()), std::max(players, 1));
    // With four boards and two players, _count is 2: boards 2 and 3 are switched off here and then
    // dropped from the list. Without a single player in the record, one board still stays.
    for (std::size_t i = static_cast<std::size_t>(_count); i < gameBoards.size(); ++i) {
        if (GameBoard* spare = gameBoards[i].Get()) spare->GetGameObject().SetActive(false);
    }
    gameBoards.resize(static_cast<std::size_t>(_count));
    for (std::size_t i = 0; i < gameBoards.size(); ++i) {
        GameBoard* board = gameBoards[i].Get();
        if (!board) continue;
        _boardHooks.push_back(board->OnAskForBoard.Add([this, board] {
            // Only a start load that finds no swap asks, once per load.
            if (!_startLoad[board->playerId]) return;
            _startLoad[board->playerId] = false;
            if (_online && !(Record(GetDevice()) && Record(GetDevice())->VsComp)) AskForBoard();
        }));
    }

    // Against the computer every board runs on this device, so each gets its position as its
    // player index and is started here. The branch returns before the room event subscriptions and
    // the report timer, which belong to StartLocal.
    if (record && record->VsComp) {
        Debugg("local game", _local);
        _local = 0;
        if (GameBoard* own = gameBoards.empty() ? nullptr : gameBoards[0].Get()) {
            _boardHooks.push_back(own->OnMoveMade.Add([this](const GameBoard::MoveMade& m) {
                TransmitMove(m.player, m.time, m.xFrom, m.yFrom, m.xTo, m.yTo);
            }));
        }
        for (std::size_t i = 0; i < gameBoards.size(); ++i) {
            if (GameBoard* board = gameBoards[i].Get()) {
                board->playerId = static_cast<int>(i);
                StartBoard(*board);
            }
        }
        _online = MultiplayerManager::instance(GetDevice()) != nullptr;
        _started = true;
        return;
    }
    _local = data && data->CurrentUser ? data->CurrentUser->Index : 0;
    // The first board of the scene is the one given to the local player, so it must exist whatever
    // the index is. On failure nothing is started and _started stays false.
    if (_local < 0 || _local >= _count || gameBoards.empty() || !gameBoards[0].Get()) {
        GetDevice().Log().Error("Brixel: the local player's index " + std::to_string(_local) + " has no board");
        return;
    }
    StartLocal();
}

void OnlineInput::StartLocal() {
    for (std::size_t i = 0; i < gameBoards.size(); ++i) {
        GameBoard* board = gameBoards[i].Get();
        if (!board) continue;
        const int position = static_cast<int>(i);
        // Swaps the first board with the local player's slot. With _local 2 and three boards,
        // positions 0, 1, 2 get players 2, 1, 0; with _local 0 each keeps its own position.
        board->playerId = i == 0 ? _local : (position == _local ? 0 : position);
    }
    // Puts each board at the index of its player, which Board() needs. In the example above the
    // order becomes third, second, first.
    std::stable_sort(gameBoards.begin(), gameBoards.end(), [](const auto& a, const auto& b) {
        return (a.Get() ? a.Get()->playerId : 0) < (b.Get() ? b.Get()->playerId : 0);
    });
    GameBoard* own = Board(_local);
    if (!own) return;
    _boardHooks.push_back(own->OnMoveMade.Add(
        [this](const GameBoard::MoveMade& m) { TransmitMove(m.player, m.time, m.xFrom, m.yFrom, m.xTo, m.yTo); }));
    MultiplayerManager* manager = MultiplayerManager::instance(GetDevice());
    _online = manager != nullptr;
    if (manager) {
        // Subscribed before EnterScene goes out, so that the boards sent in answer to it find a
        // handler.
        _gameEvents = manager->OnGameEvent.Add(
            [this](const realtime::EventData& event, const EventSender& sender) { OnGameEvent(event, sender); });
        _connectionEvents = manager->OnConnectionEvent.Add(
            [this](int player, bool disconnected) { OnConnectionEvent(player, disconnected); });
    }
    // Makes the other devices load a board for this player and send their own. It precedes
    // StartBoard, whose load may already send an AskForBoard.
    Send(BrixelCommunication::EnterScene, realtime::Value(static_cast<std::int32_t>(_local)));
    StartBoard(*own);
    _periodic = StartTask(UpdateVelmoraServerDelay());
    _started = true;
    Debugg("Start game. Reset my level. Send board " + std::to_string(_local), _local);
}

// Failures end here: an exception is logged and not passed on, so a move or a timer on this device
// continues when the room cannot be reached. Without a manager nothing is sent.
void OnlineInput::Send(std::uint8_t code, realtime::Value payload) {
    if (MultiplayerManager* manager = MultiplayerManager::instance(GetDevice())) {
        try {
            manager->SendEvent(code, std::move(payload));
        } catch (const std::exception& e) {
            GetDevice().Log().Error(std::string("Brixel: event not sent: ") + e.what());
        }
    }
}

// Goes to the whole room, not to one player: each device that accepts it sends its own board. The
// payload carries no meaning for the receiver, which looks at the code and the sender.
void OnlineInput::AskForBoard() {
    ++_asked;
    Send(BrixelCommunication::AskForBoard, realtime::Value(static_cast<std::int32_t>(1)));
}

// ---- sending ------------------------------------------------------------------------------------

void OnlineInput::TransmitMove(int player, int time, int xFrom, int yFrom, int xTo, int yTo) {
    Debugg("Transmiting move " + std::to_string(player), player);
    GameBoard* board = Board(player);
    if (!board) return;
    if (!MultiplayerManager::instance(GetDevice())) {
        // Without a room every board of this device plays the move.
        for (const auto& ref : gameBoards) {
            GameBoard* other = ref.Get();
            if (other && other != board) other->RecieveOnlineMove(xFrom, yFrom, xTo, yTo);
        }
        return;
    }
    // The hash is taken while OnMoveMade is being handled, and PerformMove compares at the same
    // point, directly after applying the swap. Hashing later on one side would include cascades
    // the other side has not played yet.
    BoardMove move{player, time, xFrom, yFrom, xTo, yTo, LevelToJson::GetHash(*board)};
    Send(BrixelCommunication::Move, realtime::Value(move.ToText()));
}

void OnlineInput::TransmitBoard(int player) {
    // Finished handles are removed here so the list does not grow with every request. Several
    // senders may wait at the same time.
    std::erase_if(_senders, [](const engine::TaskHandle& h) { return !h.Running(); });
    _senders.push_back(StartTask(WaitForSilentBoard(player)));
}

engine::Task OnlineInput::WaitForSilentBoard(int player) {
    Debugg("Waiting to transmit board " + std::to_string(player), player);
    // A Ref and not a pointer, because the board may be destroyed during any of the waits below;
    // it is checked again after each.
    engine::Ref<GameBoard> ref = Board(player);
    while (ref.Get() && !Quiet(*ref.Get())) co_await engine::NextFrame();
    std::string text;
    // An empty text means two tiles claim one cell at the moment, so the board is written again on
    // the next frame.
    while (ref.Get()) {
        text = LevelToJson::GetJson(*ref.Get());
        if (!text.empty()) break;
        co_await engine::NextFrame();
    }
    GameBoard* board = ref.Get();
    if (!board) co_return;
    // Nothing waits between writing the text and filling in the rest, so tiles, score, time and
    // refill state all describe the same moment. A co_await in between would break that.
    BoardState state;
    state.levelJson = std::move(text);
    state.score = board->gameState.score;
    state.time = board->currentLimit;
    // The player's refill state travels with the tiles; without it the receiver would draw other
    // new tiles and the next hash would differ. The index cannot be negative here, since Board()
    // found a board for it.
    if (Brixel::RandomSeed* stream = Brixel::RandomSeed::instance(GetDevice());
        stream && player < static_cast<int>(stream->players.size())) {
        state.randomSeeds = stream->players[static_cast<std::size_t>(player)];
    } else {
        state.randomSeeds.assign(6, 0);
    }
    state.player = player;
    Debugg("Transmitted board state to others " + std::to_string(player) + " time " + std::to_string(state.time),
           player);
    Debugg("Transmitted board state to others " + std::to_string(player) + " score " + std::to_string(state.score),
           player);
    if (!MultiplayerManager::instance(GetDevice())) {
        // Without a room the state skips the text form and goes straight onto the other boards of
        // this device.
        for (const auto& other : gameBoards) {
            if (other.Get() && other.Get() != board) Install(*other.Get(), state);
        }
        co_return;
    }
    Send(BrixelCommunication::BoardState, realtime::Value(state.ToText()));
}

// ---- receiving ----------------------------------------------------------------------------------

void OnlineInput::OnGameEvent(const realtime::EventData& event, const EventSender& sender) {
    try {
        const realtime::Value* content = event.Content();
        if (event.code == BrixelCommunication::AskForBoard) {
            // Being any player of this game is enough, because the request names no board and each
            // device answers with its own.
            if (!SenderIsAnyPlayer(sender)) {
                Drop(event.code, "sent by someone who is not in this game");
                return;
            }
            Debugg("someone asked for board ", 0);
            GetDevice().Log().Info("someone asked");
            TransmitBoard(_local);
            return;
        }
        if (event.code == BrixelCommunication::EnterScene) {
            const std::int32_t* index = content ? content->TryGet<std::int32_t>() : nullptr;
            if (!index) {
                Drop(event.code, "no player index");
                return;
            }
            const int p = *index;
            const UserSession* named = SessionOf(p);
            GameBoard* board = Board(p);
            // The index comes from the message and the sender from the room server, and both must
            // name the same player. Index 1 sent by player 2 is dropped, and so is an index
            // without a session or board.
            if (!named || !board || !sender.Is(*named)) {
                Drop(event.code, "player " + std::to_string(p) + " is not the sender's");
                return;
            }
            // A repeated entry for a board that is already running neither resets it nor sends
            // ours again.
            if (p == _local || board->Initialized) return;
            board->InitializeObjectPools();
            GetDevice().Log().Info("player entered: " + std::to_string(p));
            Debugg("new player entered: " + std::to_string(p), p);
            // As in StartBoard, the flag lets a load without a possible swap ask the room for the
            // real board.
            _startLoad[p] = true;
            const bool loaded = board->LoadLevel();
            _startLoad[p] = false;
            if (loaded) {
                if (auto* panel = board->GetGameObject().GetComponent<PlayerUI>()) panel->Initialize();
                board->StartGame();
            }
            // The newcomer needs our position too, so it is sent even when loading their board
            // here failed.
            TransmitBoard(_local);
            return;
        }
        if (event.code != BrixelCommunication::BoardState && event.code != BrixelCommunication::Move) return;
        const std::string* text = content ? content->TryGet<std::string>() : nullptr;
        if (!text) {
            Drop(event.code, "no message text");
            return;
        }
        // Both kinds are parsed first and then share one sender check. Text that cannot be parsed
        // is dropped with the parser's reason before any board is touched.
        std::string error;
        Work work;
        int p = 0;
        if (event.code == BrixelCommunication::BoardState) {
            auto state = BoardState::Parse(*text, &error);
            if (!state) {
                Drop(event.code, error);
                return;
            }
            p = state->player;
            work = std::move(*state);
        } else {
            GetDevice().Log().Info("move recived");
            auto move = BoardMove::Parse(*text, &error);
            if (!move) {
                Drop(event.code, error);
                return;
            }
            p = move->player;
            work = *move;
        }
        const UserSession* named = SessionOf(p);
        GameBoard* board = Board(p);
        // The room server stamps who sent an event; a message may claim any player.
        if (!named || !board || !sender.Is(*named)) {
            Drop(event.code, "sent by " + (sender.userId.empty() ? std::string("an unknown actor") : sender.userId) +
                                 ", not by player " + std::to_string(p));
            return;
        }
        // Our own board is changed by local play, never by a message in our name.
        if (p == _local) return;
        if (event.code == BrixelCommunication::BoardState) {
            GetDevice().Log().Info("board recived");
            Debugg("board recieved " + std::to_string(p), p);
            // A whole board supersedes the moves still waiting for the one before it.
            _queues[p].clear();
            Enqueue(p, std::move(work));
            return;
        }
        Debugg("move recieved " + std::to_string(p), p);
        // A move needs a position to act on. It is not queued; the whole board asked for takes its
        // place.
        if (!board->Initialized) {
            AskForBoard();
            GetDevice().Log().Info("ask for board");
            Debugg("move recieved " + std::to_string(p) + " no board", p);
            return;
        }
        Enqueue(p, std::move(work));
    } catch (const std::exception& e) {
        GetDevice().Log().Error("Brixel: event " + std::to_string(event.code) + " failed: " + e.what());
    }
}

// At most one runner works on a player's board, since two could apply messages side by side and
// out of order. A runner still alive picks the new entry up itself; otherwise a new one is
// started.
void OnlineInput::Enqueue(int player, Work work) {
    _queues[player].push_back(std::move(work));
    auto it = _runners.find(player);
    if (it != _runners.end() && it->second.Running()) return;
    _runners[player] = StartTask(RunQueue(player));
}

// True while a received update is being worked through or a board is waiting to go out.
bool OnlineInput::Busy() const {
    for (const auto& [player, handle] : _runners) {
        if (handle.Running()) return true;
    }
    return std::any_of(_senders.begin(), _senders.end(), [](const engine::TaskHandle& h) { return h.Running(); });
}

// A board's moves and states apply in the order they came, each once the board is quiet.
engine::Task OnlineInput::RunQueue(int player) {
    for (;;) {
        // Nothing waits between finding the queue empty and the end of the task, so Enqueue cannot
        // see a running runner that will no longer look at its entry.
        auto queue = _queues.find(player);
        if (queue == _queues.end() || queue->second.empty()) break;
        engine::Ref<GameBoard> board = Board(player);
        if (!board.Get()) {
            queue->second.clear();
            break;
        }
        if (std::holds_alternative<BoardState>(queue->second.front())) {
            Debugg("Recieved new board. Waiting to reset " + std::to_string(player), player);
        }
        while (board.Get() && !Quiet(*board.Get())) co_await engine::NextFrame();
        // Looked up again because the wait may have changed everything: a whole board may have
        // cleared and refilled the queue, or EndTasks may have emptied the map, which makes the
        // old iterator invalid.
        queue = _queues.find(player);
        if (!board.Get() || queue == _queues.end() || queue->second.empty()) break;
        // Taken off the queue before it is applied, so an update that throws is logged once and
        // not tried again forever.
        Work work = std::move(queue->second.front());
        queue->second.pop_front();
        try {
            if (auto* move = std::get_if<BoardMove>(&work)) {
                PerformMove(*board.Get(), *move);
            } else {
                ResetNewBoardState(*board.Get(), std::get<BoardState>(work));
            }
        } catch (const std::exception& e) {
            GetDevice().Log().Error("Brixel: board " + std::to_string(player) + " update failed: " + e.what());
        }
        co_await engine::NextFrame();
    }
}

void OnlineInput::PerformMove(GameBoard& board, const BoardMove& move) {
    Debugg("performing move " + std::to_string(move.player), move.player);
    board.RecieveOnlineMove(move.xFrom, move.yFrom, move.xTo, move.yTo);
    board.currentLimit = move.time;
    // Compared as the mover hashed it: right after the swap was applied.
    const std::string text = LevelToJson::GetJson(board);
    // An empty text counts as a mismatch by itself, so the fixed hash of "" is never taken for
    // agreement. The move stays applied until the requested board replaces it.
    if (text.empty() || LevelToJson::BoardTextHash(text) != move.boardHash) {
        GetDevice().Log().Info("wrong hash. ask for board");
        AskForBoard();
    }
}

void OnlineInput::ResetNewBoardState(GameBoard& board, const BoardState& state) {
    const int p = state.player;
    Debugg("Resetting board " + std::to_string(p) + " initialized? " + (board.Initialized ? "True" : "False"), p);
    Debugg("Resetting board " + std::to_string(p) + " time? " + std::to_string(state.time), p);
    Debugg("Resetting board " + std::to_string(p) + " score? " + std::to_string(state.score), p);
    Install(board, state);
}

namespace {
void Install(GameBoard& board, const BoardState& state) {
    // A running board must be ended before it is replaced, while one that never ran has no pools
    // yet and needs them before loading.
    if (board.Initialized) {
        board.EndGame();
    } else {
        board.InitializeObjectPools();
    }
    // Nothing of the old position may act on the new one.
    board.StopAllTasks();
    // Stopping the board's tasks is followed by killing the tweens on its tiles, which would
    // otherwise go on moving objects after the new level is loaded.
    for (kit::match3::Tile* tile : board.tiles) {
        if (tile) engine::tween::Kill(&tile->GetGameObject().GetTransform());
    }
    if (!board.LoadLevel(state.levelJson)) return;
    // Set after the load, so the sender's time and score stand whatever loading the level put
    // there.
    board.currentLimit = state.time;
    board.gameState.score = state.score;
    Brixel::RandomSeed* stream = Brixel::RandomSeed::instance(board.GetDevice());
    // Seeds are taken over only with exactly one entry per column and a player the stream knows.
    // Otherwise the stream keeps its own state and the rest of the board is still installed.
    if (stream && state.randomSeeds.size() == static_cast<std::size_t>(Brixel::RandomSeed::kColumns) &&
        state.player >= 0 && state.player < static_cast<int>(stream->players.size())) {
        stream->players[static_cast<std::size_t>(state.player)] = state.randomSeeds;
    }
    if (auto* panel = board.GetGameObject().GetComponent<PlayerUI>()) panel->Initialize();
    board.StartGame();
    // Running again: left set, a later disconnect would not stop this clock.
    board.ended = false;
}
}  // namespace

// ---- connection ---------------------------------------------------------------------------------

void OnlineInput::OnConnectionEvent(int player, bool disconnected) {
    GameBoard* board = Board(player);
    if (!board) return;
    if (auto* panel = board->GetGameObject().GetComponent<PlayerUI>()) panel->SetDisconnected(disconnected);
    if (board->Initialized) {
        // The ended flag makes repeated events harmless: a second disconnect does not end the
        // board twice, and a connect resumes just a board that was stopped. Once the result is
        // shown, no board is resumed.
        if (disconnected && !board->ended) {
            Debugg("disconnected " + std::to_string(player), player);
            board->EndGame();
        } else if (!disconnected && board->ended && !_resultShown) {
            Debugg("connected " + std::to_string(player), player);
            board->Continue();
        }
    }
    // For another player, panel and clock are enough; what follows concerns the connection of this
    // device.
    if (player != _local) return;
    if (disconnected) {
        Debugg("I disconnected " + std::to_string(player), player);
        board->connectionLocked = true;
        return;
    }
    Debugg("I reconnected " + std::to_string(player), player);
    // Moves on either side may have been missed while away, so both directions are repaired: our
    // board goes out once it is quiet, and the others are asked for theirs.
    TransmitBoard(_local);
    AskForBoard();
    board->connectionLocked = false;
}

// ---- reports ------------------------------------------------------------------------------------

engine::Task OnlineInput::UpdateVelmoraServerDelay() {
    // The two waits add up to kFirstReportSeconds before the first report; after that they come
    // every kReportSeconds.
    co_await engine::Seconds(kReportSeconds);
    co_await engine::Seconds(kFirstReportSeconds - kReportSeconds);
    for (;;) {
        StartReport();
        co_await engine::Seconds(kReportSeconds);
    }
}

void OnlineInput::StartReport() {
    // With two on their way the next waits; one waiting is enough, it carries the newest score.
    if (_reportWaiting) return;
    std::erase_if(_reports, [](const engine::TaskHandle& h) { return !h.Running(); });
    _reports.push_back(StartTask(UpdateVelmoraServer()));
}

// Waits for a free slot, then sends the score as it stands at that moment. A waiting report
// therefore needs no successor, and StartReport starts none while _reportWaiting is set.
engine::Task OnlineInput::UpdateVelmoraServer() {
    if (*_inFlight >= kMaxReportsInFlight) {
        _reportWaiting = true;
        while (*_inFlight >= kMaxReportsInFlight) co_await engine::NextFrame();
        _reportWaiting = false;
    }
    GameBoard* local = Board(_local);
    auto record = Record(GetDevice());
    if (!local || !record) co_return;
    // The task holds its own share of the counter, so giving the slot back does not depend on this
    // object still existing.
    std::shared_ptr<int> inFlight = _inFlight;
    ++*inFlight;
    ++_reportsStarted;
    // Gives the slot back on every way out, including an exception or the task being destroyed
    // halfway. A lost decrement would block a slot for good.
    struct Done {
        std::shared_ptr<int> count;
        ~Done() { --*count; }
    } done{inFlight};
    // The reply may arrive after this object has gone; the callback checks the Ref before using
    // it.
    engine::Ref<OnlineInput> self = this;
    engine::Task call = VelmoraServices::UpdateUserSession(record->GroupId, static_cast<double>(local->gameState.score),
                                                           local->currentLimit <= 0,
                                                           [self](std::optional<UpdateSessionResponseMessage> reply) {
                                                               if (reply && self.Get())
                                                                   self.Get()->OnUpdateSessionDataCallback(*reply);
                                                           });
    co_await call;
}

void OnlineInput::OnUpdateSessionDataCallback(const UpdateSessionResponseMessage& reply) {
    // With several reports under way more than one reply may say the game has ended; the first one
    // that gets through decides.
    if (_resultShown) return;
    if (reply.ServerCode != ErrorCodes::GENERAL_OK || !reply.Done || !reply.GameEnded) return;
    GameBoard* local = Board(_local);
    auto record = Record(GetDevice());
    if (!local || !record) return;
    // Set before the boards are touched, so a connection event from here on cannot resume one of
    // them.
    _resultShown = true;
    // The lists follow the record's order of players.
    auto position = [&](int player) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < record->UsersSessions.size(); ++i) {
            if (record->UsersSessions[i] && record->UsersSessions[i]->Index == player) return i;
        }
        return std::nullopt;
    };
    // Gives 0 when the player or the score is missing. 1234.9 becomes 1234, while NaN and 3e9
    // become 0; the range check must come before the cast, because converting a value an int
    // cannot hold is undefined.
    auto scoreOf = [&](int player) {
        const auto at = position(player);
        if (!at || !reply.AllUsersScores || *at >= reply.AllUsersScores->size()) return 0;
        const double value = (*reply.AllUsersScores)[*at];
        // Not finite, or beyond what a board can hold, counts as nothing.
        if (!std::isfinite(value) || value < -2e9 || value > 2e9) return 0;
        return static_cast<int>(std::trunc(value));
    };
    std::vector<int> scores;
    std::vector<std::string> names;
    // Scores and names run in parallel with the local player first. If the local player is 1 and
    // the server scores are 300, 500, 100, the lists end as 500, 300, 100 and "Your score is",
    // then the names of players 0 and 2.
    scores.push_back(local->gameState.score);
    names.push_back("Your score is");
    for (const auto& ref : gameBoards) {
        GameBoard* board = ref.Get();
        if (!board) continue;
        // The clock is set to zero and the server's score put in place before CheckEndGame runs,
        // so the scene judges the final values.
        board->currentLimit = 0;
        board->gameState.score = scoreOf(board->playerId);
        if (board->gameScene) board->gameScene->CheckEndGame();
        if (board == local) {
            scores[0] = board->gameState.score;
            continue;
        }
        scores.push_back(board->gameState.score);
        const UserSession* session = SessionOf(board->playerId);
        names.push_back(session ? session->PlayerName : std::string());
    }
    // Stays empty when the reply has no status for the local player, which is passed on as it is
    // and not turned into a win or a loss.
    std::optional<GamesWinningStatus> verdict;
    if (const auto at = position(_local);
        at && reply.AllUsersWinningStatuses && *at < reply.AllUsersWinningStatuses->size()) {
        verdict = static_cast<GamesWinningStatus>((*reply.AllUsersWinningStatuses)[*at]);
    }
    // Reads of the reply belong above this call, because it also stops the report tasks, one of
    // which may have delivered the reply.
    EndTasks();
    if (auto* scene = dynamic_cast<GameScene*>(local->gameScene.Get())) scene->OpenWinLose(scores, names, verdict);
}

// Stops the timer first so that it starts no new report, then the queue runners, board senders and
// reports. Clearing the queues drops updates that were not applied yet.
void OnlineInput::EndTasks() {
    StopTask(_periodic);
    for (const auto& [player, handle] : _runners) StopTask(handle);
    _runners.clear();
    _queues.clear();
    for (const auto& handle : _senders) StopTask(handle);
    _senders.clear();
    for (const auto& handle : _reports) StopTask(handle);
    _reports.clear();
    // A report stopped while waiting never reaches its own reset, and with the flag left set
    // StartReport would refuse every later report. The in-flight count is left alone, as each
    // report gives back its own slot.
    _reportWaiting = false;
}
