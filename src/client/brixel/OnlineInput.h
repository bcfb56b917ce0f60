#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "client/brixel/BoardMove.h"
#include "client/brixel/BoardState.h"
#include "client/hosting/EventSender.h"
#include "client/services/UpdateSessionResponseMessage.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"
#include "realtime/EventData.h"

namespace engine {
class Device;
namespace ui {
class Text;
}
}  // namespace engine

class GameBoard;
struct UserSession;

// The match-3 game scene's board synchronisation: orders the boards by player index, announces
// the local player and starts its board, sends each local move and the local board state, replays
// the other players' moves on their boards in the order they came, repairs a board that went its
// own way from its owner's state (board hash), pauses a disconnected player's clock, reports the
// local score to the platform and shows the platform's verdict at the end.
//
// What comes from the room is checked before it is used: the room server's stamp of who sent an
// event must be the player whose board the event names (by user id), and the texts must parse;
// an event that fails is dropped and logged.
class OnlineInput : public engine::Behaviour {
public:
    static constexpr double kFirstReportSeconds = 6.0;
    static constexpr double kReportSeconds = 3.0;
    static constexpr int kMaxReportsInFlight = 2;

    static OnlineInput* instance();
    static OnlineInput* instance(engine::Device& device);

    engine::Ref<engine::ui::Text> debugText;
    // The scene's boards; the first is the local one. Ordered by player index once started.
    std::vector<engine::Ref<GameBoard>> gameBoards;
    int debuggId = 0;

    void TransmitMove(int player, int time, int xFrom, int yFrom, int xTo, int yTo);
    void TransmitBoard(int player);
    void OnGameEvent(const realtime::EventData& event, const EventSender& sender);
    void OnConnectionEvent(int player, bool disconnected);
    void OnUpdateSessionDataCallback(const UpdateSessionResponseMessage& reply);

    // Player p's board; none outside the game's players.
    GameBoard* Board(int player) const;
    int LocalPlayer() const { return _local; }
    int PlayerCount() const { return _count; }
    bool Started() const { return _started; }
    bool ResultShown() const { return _resultShown; }
    int DroppedEvents() const { return _dropped; }
    int AskedForBoards() const { return _asked; }
    int ReportsStarted() const { return _reportsStarted; }
    int ReportsInFlight() const { return *_inFlight; }
    // A board state of the local board, a replay or an install is still on its way.
    bool Busy() const;

protected:
    void Awake() override;
    void Start() override;

private:
    using Work = std::variant<BoardMove, BoardState>;

    engine::Task WaitForSilentBoard(int player);
    engine::Task RunQueue(int player);
    engine::Task UpdateVelmoraServerDelay();
    engine::Task UpdateVelmoraServer();
    void StartLocal();
    void StartBoard(GameBoard& board);
    void StartReport();
    void PerformMove(GameBoard& board, const BoardMove& move);
    void ResetNewBoardState(GameBoard& board, const BoardState& state);
    void Enqueue(int player, Work work);
    void Send(std::uint8_t code, realtime::Value payload);
    void AskForBoard();
    void Debugg(const std::string& line, int player);
    void Drop(std::uint8_t code, const std::string& why);
    const UserSession* SessionOf(int player) const;
    bool SenderIsAnyPlayer(const EventSender& sender) const;
    void EndTasks();

    std::map<int, std::deque<Work>> _queues;
    std::map<int, engine::TaskHandle> _runners;
    std::vector<engine::TaskHandle> _senders;
    std::vector<engine::TaskHandle> _reports;
    std::vector<engine::Subscription> _boardHooks;
    engine::TaskHandle _periodic;
    engine::Subscription _gameEvents;
    engine::Subscription _connectionEvents;
    // Boards whose start load is under way: only such a load asks the others for their boards.
    std::map<int, bool> _startLoad;
    // Shared with the report tasks, which may outlive a count kept in this object.
    std::shared_ptr<int> _inFlight = std::make_shared<int>(0);
    bool _reportWaiting = false;
    bool _online = false;
    bool _started = false;
    bool _resultShown = false;
    int _local = 0;
    int _count = 0;
    int _dropped = 0;
    int _asked = 0;
    int _reportsStarted = 0;
};
