#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/hosting/EventSender.h"
#include "client/plopwood/ConnectBallObject.h"
#include "client/plopwood/CreateBallObject.h"
#include "client/plopwood/LaunchBallObject.h"
#include "client/services/UpdateSessionResponseMessage.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/TaskHandle.h"
#include "engine/Vec3.h"
#include "kits/bubble/ItemColor.h"
#include "kits/bubble/Square.h"
#include "realtime/EventData.h"

namespace engine {
class Device;
}

class PlayerObject;
struct UserSession;

// The bubble-shooter game scene's board synchronisation: orders the boards by player index,
// starts the local one, sends each of its actions to the other players, replays theirs on their
// boards in the order they were sent, repairs a board that went its own way from its owner's board
// state, reports the local score to the platform, and shows the platform's verdict at the end.
//
// What comes from the room is checked before it is used: the room server's stamp of who sent an
// event must be the player the event names (by user id), and every field must be in range; an
// event that fails is dropped and logged.
class OnlineControls : public engine::Behaviour {
public:
    static constexpr std::size_t kMaxPathPoints = 64;
    static constexpr int kMaxReportsInFlight = 2;
    static constexpr double kReportSeconds = 3.0;

    static OnlineControls* instance();
    static OnlineControls* instance(engine::Device& device);

    std::vector<engine::Ref<PlayerObject>> playerObjects;
    int testLevel = 4;
    bool isOnline = false;
    int localId = 0;

    void LaunchBallSend(const std::vector<engine::Vec3>& path, const kit::bubble::Square& target);
    void ConnectBallSend(int row, int column, int score, int time);
    void SwitchBallSend();
    void CreateBasketBallSend(kit::bubble::ItemColor color, engine::Vec3 position);
    // Asks that player's device for its board; throws std::runtime_error without a room.
    void AskForBoard(int player);
    void BoardStateSend();
    void RecieveGameEvent(const realtime::EventData& event, const EventSender& sender);
    void ConnectionEvent(int player, bool disconnected);
    void OnUpdateDone(const UpdateSessionResponseMessage& reply);
    void QuitGame();
    // Drops a board's pending replays.
    void StopReplays(int player);

    // The board of that player, none when there is none.
    PlayerObject* Board(int player) const;
    // The verdict shown (0 win, 1 lose, 2 tie), -1 before the game has ended.
    int Result() const { return _result; }
    int DroppedEvents() const { return _dropped; }
    int ReportsInFlight() const { return *_inFlight; }
    int AskedForBoards() const { return _asked; }
    // A board state of the local board waits to go out.
    bool SendingBoardState() const;

protected:
    void Awake() override;
    void Start() override;

private:
    struct Action {
        std::uint8_t code = 0;
        LaunchBallObject launch;
        ConnectBallObject connect;
        CreateBallObject create;
    };

    engine::Task WaitIdleBoardStateSend();
    engine::Task UpdateVelmoraServerDelay();
    engine::Task UpdateVelmoraServer();
    engine::Task RunReplays(int player);
    void StartBoardStateSend();
    void StartReport();
    void Send(std::uint8_t code, std::string text);
    void Enqueue(int player, Action action);
    void Apply(PlayerObject& board, const Action& action);
    void Dispatch(std::uint8_t code, const std::string& text, const EventSender& sender);
    void Drop(std::uint8_t code, const std::string& why);
    const UserSession* SessionOf(int player) const;
    bool SenderIsPlayer(const EventSender& sender) const;
    bool ScoreAccepted(int player, int score);
    bool TimeAccepted(int time) const;
    void EndTasks();

    std::map<int, std::deque<Action>> _pending;
    std::map<int, engine::TaskHandle> _replays;
    std::map<int, int> _lastScore;
    std::vector<engine::TaskHandle> _senders;
    engine::TaskHandle _periodic;
    std::vector<engine::TaskHandle> _reports;
    engine::Subscription _gameEvents;
    engine::Subscription _connectionEvents;
    // Shared with the report tasks, which may outlive a count kept in this object.
    std::shared_ptr<int> _inFlight = std::make_shared<int>(0);
    int _result = -1;
    int _dropped = 0;
    int _asked = 0;
};
