#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "client/core/SceneManager.h"
#include "client/hosting/EventSender.h"
#include "client/hosting/RealTimeClient.h"
#include "client/services/AbandonGameResponseMessage.h"
#include "client/services/UpdateSessionResponseMessage.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"
#include "realtime/ClientState.h"
#include "realtime/EventData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

// The fighting scene's manager: connects the match's room client once the platform's record
// names a room, keeps it connected, hands the opponent's fighting messages to the kit, reports
// the local score to the platform and takes its replies, and closes the game to the menu.
class FightGameSceneManager : public SceneManager {
public:
    static constexpr std::uint8_t VelmoraSyncMessage = 199;
    static constexpr double RetrySeconds = 10;
    // An abandon whose reply has not come by then closes the scene anyway.
    static constexpr double AbandonReplySeconds = 10;
    static constexpr int MaxReportsInFlight = 2;

    // The scene manager of the device's loaded fighting scene; null before Init.
    static FightGameSceneManager* instance();

    std::unique_ptr<RealTimeClient> Client;
    bool ConnectionError = true;
    bool gameSceneLoaded = false;
    bool UpdateIsRunning = false;
    engine::TaskHandle ReportLoop;

    // Scene data.
    engine::Ref<engine::ui::Button> abandonButton;
    engine::Ref<engine::GameObject> AbandonMessage;
    engine::Ref<engine::ui::Button> abandonYesButton;
    engine::Ref<engine::ui::Button> abandonNoButton;
    engine::Ref<engine::ui::Button> exitButton;
    engine::Ref<engine::GameObject> LoadingBar;

    void Init() override;
    engine::Task WaitForVelmora();
    void StartGame();
    void LoadScene();
    void StateChanged(realtime::ClientState state);
    engine::Task RetryConnection();
    void EventRecieved(const realtime::EventData& event, const EventSender& sender);
    engine::Task UpdateVelmoraServerDelay();
    // reportedEnded: whether the report this answers said the local game had ended; only the
    // answer to such a report means the platform has the final score.
    void OnUpdateDone(const std::optional<UpdateSessionResponseMessage>& reply, bool reportedEnded);
    void OnAbandonClicked();
    void OnAbandonYesClicked();
    void OnAbandonNoClicked();
    void OnExitClicked();
    void OnGameEnd(bool abandon);
    void OnAbandonGameCallback(const std::optional<AbandonGameResponseMessage>& reply);
    void Close();

    bool IsReconnecting() const { return _reconnecting; }
    bool IsClosing() const { return _closing; }
    bool IsClosed() const { return _closed; }
    int ReportsSent() const { return _reportsSent; }
    int ReportsInFlight() const { return *_inFlight; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void DropClient();
    bool SessionsEnded() const;

    bool _reconnecting = false;
    bool _closing = false;
    bool _closed = false;
    // Each report loop has a number; ending a loop ends every loop up to it.
    int _loopNumber = 0;
    int _endedLoops = 0;
    int _reportsSent = 0;
    engine::TaskHandle _retry;
    engine::Subscription _joined;
    engine::Subscription _stateChanged;
    engine::Subscription _events;
    // Reports whose request has not finished; shared with the requests themselves.
    std::shared_ptr<int> _inFlight = std::make_shared<int>(0);
};
