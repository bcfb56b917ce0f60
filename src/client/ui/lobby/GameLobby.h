#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/services/GameSearchSuggestionMessage.h"
#include "client/services/GroupGameSessionMessage.h"
#include "client/services/ResponseData.h"
#include "client/services/SearchOpponentsResponse.h"
#include "client/services/SessionDataResponse.h"
#include "client/services/UnregisterFromGroupGameResponse.h"
#include "client/ui/framework/GameFindShowConfig.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

class PlayNowController;
class Timer;

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The window between the start-game card and a paid group game. Shown with the card's search
// request, it registers the player for a group game, shows the player's card and the prize, and
// follows the group through the session poll. When the group plays, it shows the opponent, stops
// the poll and counts down; then it has the game-start record built from the group and asks for
// the game's start scene. Until the countdown the player can leave (cancel or back), which
// unregisters a registration made.
//
// A search the server turns away for want of a table (501, 502, 509), or a group that was
// cancelled, is searched again after a wait that grows from 1 s to 5 s. A search reply that comes
// after the player left, or after a newer search was asked for, is still taken: the registration
// it made is withdrawn.
//
// The lobby's searches and unregisters go to the platform one at a time, each after the one
// before has ended: replies that could overtake each other would leave the session's
// registration naming a seat the player no longer holds, or holding one nobody withdraws.
class GameLobby : public UiWindow {
public:
    static constexpr double FirstRetrySeconds = 1.0;
    static constexpr double LastRetrySeconds = 5.0;
    static constexpr const char* StartErrorTitle = "Error";
    static constexpr const char* StartErrorText = "The game could not be started.";

    // Scene data.
    engine::Ref<engine::ui::Text> GameName;
    engine::Ref<engine::ui::Button> _cancelButton;
    engine::Ref<PlayNowController> _playNow;
    engine::Ref<::Timer> _timer;
    engine::Ref<engine::ui::Text> Prize;
    engine::Ref<engine::ui::Image> PlayerImage;
    engine::Ref<engine::ui::Image> PlayerFlag;
    engine::Ref<engine::ui::Text> PlayerName;
    engine::Ref<engine::ui::Image> EnemyImage;
    engine::Ref<engine::ui::Image> EnemyFlag;
    engine::Ref<engine::ui::Text> EnemyName;
    engine::Ref<engine::GameObject> EnemyObject;
    engine::Ref<engine::GameObject> SearchObject;

    using UiWindow::Hide;
    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void Hide() override;
    // Leaves as Exit does, except during the countdown: the group plays already.
    void OnBackPressed() override;

    // The cancel button.
    void Exit();
    // The session poll's listener.
    void UpdateDataCallback(const SessionDataResponse& data);
    // The countdown's end.
    void InitGame();
    // A play-now choice.
    void CheckGameStart(const GameSearchSuggestionMessage& gameOptions);
    void StartGame(const GameSearchSuggestionMessage& gameOptions);

    void SearchOppopentsCallback(const std::optional<ResponseData<SearchOpponentsResponse>>& response,
                                 std::uint64_t search);
    static void UnregisterCallback(const std::optional<ResponseData<UnregisterFromGroupGameResponse>>& response,
                                   const std::string& groupGameId);

    bool IsCountingDown() const { return _countingDown; }
    bool IsSearching() const { return _searching; }
    const std::shared_ptr<GameFindShowConfig>& Config() const { return _config; }

protected:
    void OnDisable() override;

private:
    void SearchForOpponents();
    // Searches again after the next wait, unless a search is already waiting.
    void SearchAgainLater();
    engine::Task SearchAfter(double seconds);
    // Withdraws the session's registration, if any, once no request is under way. The unregister
    // runs on the boot object, so it finishes after the lobby has gone.
    void AbandonSearch();
    // Sends what is waiting (an unregister first, then a search) once no request is under way.
    void SendNext();
    void SendSearch();
    void SendUnregister();
    // A request of the lobby has ended, answered or not.
    void SearchEnded();
    void UnregisterEnded();
    // Runs the request, then calls ended on the lobby if it is still there.
    static engine::Task Tell(engine::Task request, engine::Ref<GameLobby> lobby, void (GameLobby::*ended)());
    // The countdown ended but the game cannot start: back to the main window, polling again.
    void LeaveUnstarted();
    void InitEnemy(const GroupGameSessionMessage& group);

    // The wait before a search is sent again; it goes with the lobby.
    engine::TaskHandle _searchAgain;
    std::optional<GroupGameSessionMessage> _lastGroupGameSessionMessage;
    std::shared_ptr<GameFindShowConfig> _config;
    engine::Subscription _updateData;
    engine::Subscription _playNowSelected;
    engine::Subscription _timeUp;
    // Between a show with a request and leaving or the countdown.
    bool _searching = false;
    bool _countingDown = false;
    // Numbers the searches asked for, so that only the last one's reply counts.
    std::uint64_t _search = 0;
    // A search or an unregister is under way.
    bool _busy = false;
    // Waiting for the request under way: a search, and the withdrawal of the registration.
    bool _searchWanted = false;
    bool _withdrawWanted = false;
    // Searches sent again in a row; the next wait grows with it.
    int _retries = 0;
    bool _wired = false;
};
