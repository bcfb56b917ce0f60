/*
 * Finds opponents for one game request, shows them once the group is playing and starts the game
 * after a countdown. The lobby's requests go out one at a time: wishes are noted in _searchWanted
 * and _withdrawWanted, and SendNext, called again when a request ends, puts a withdrawal before a
 * search. A search reply only brings the group id; that the group is playing comes with the
 * session's updates. _searching and _countingDown tell the phase, and _search tells the newest
 * search from older ones.
 */
#include "client/ui/lobby/GameLobby.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "client/catalogue/NetworkManager.h"
#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/ImageUtility.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/SceneRequestEventArgs.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/PlayNowController.h"
#include "client/ui/lobby/Timer.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using SearchReply = ResponseData<SearchOpponentsResponse>;
using UnregisterReply = ResponseData<UnregisterFromGroupGameResponse>;

NetworkManager* Network() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    return session ? session->GetNetworkManager() : nullptr;
}

// Serves the static unregister callback, which has no lobby to ask for its device; null when no
// device is current.
engine::Log* LogOf() {
    engine::Device* device = engine::Device::CurrentOrNull();
    return device ? &device->Log() : nullptr;
}

std::shared_ptr<engine::Sprite> Writable(const std::shared_ptr<const engine::Sprite>& sprite) {
    return std::const_pointer_cast<engine::Sprite>(sprite);
}

void ShowActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The local player's entry of a group: the one the server flags as this user.
const GroupGameUserSessionMessage* LocalEntry(const GroupGameSessionMessage& group) {
    if (!group.Sessions) return nullptr;
    for (const GroupGameUserSessionMessage& session : *group.Sessions) {
        if (session.CurrentUser) return &session;
    }
    return nullptr;
}

bool IsRetryCode(ErrorCodes code) {
    return code == ErrorCodes::GG_SEARCH_EMPTY || code == ErrorCodes::GG_NOT_IN_REGISTER_MODE ||
           code == ErrorCodes::GG_NO_ROOM;
}

// A registration made by a search whose lobby has gone: it is noted and withdrawn.
void TakeOrphanedSearchReply(const std::optional<SearchReply>& response) {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (!session || !response || response->ServerCode != ErrorCodes::GENERAL_OK || !response->Data ||
        !response->Data->GroupGameSession || !response->Data->GroupGameSession->GroupGameId) {
        return;
    }
    // Stored first, because the id sent below is read back from the session.
    session->SetGroupGameId(*response->Data->GroupGameSession->GroupGameId);
    NetworkManager* network = session->GetNetworkManager();
    if (!network) return;
    const std::string groupGameId = *session->CurrentGroupGameId;
    network->StartTask(VelmoraServices::UnregisterGame(
        groupGameId,
        [groupGameId](std::optional<UnregisterReply> reply) { GameLobby::UnregisterCallback(reply, groupGameId); }));
}

}  // namespace

void GameLobby::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    // The base class runs at every call, but the listeners are added once, or one click would call
    // Exit twice.
    if (_wired) return;
    _wired = true;
    if (_cancelButton) _cancelButton->onClick.AddListener(*this, [this] { Exit(); });
    if (PlayNowController* playNow = _playNow.Get()) {
        playNow->Initiate();
        _playNowSelected = playNow->GameSelected.Add(
            [this](const GameSearchSuggestionMessage& gameOptions) { CheckGameStart(gameOptions); });
    }
    if (::Timer* timer = _timer.Get()) _timeUp = timer->OnTimeUp.Add([this] { InitGame(); });
}

void GameLobby::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(config);
    if (auto request = std::dynamic_pointer_cast<GameFindShowConfig>(config)) {
        _config = std::move(request);
        // The state is set before SearchForOpponents, which needs _config and whose SendNext drops
        // the search while _searching is false.
        _searching = true;
        _countingDown = false;
        _retries = 0;
        _lastGroupGameSessionMessage.reset();
        ShowActive(EnemyObject, false);
        if (::Timer* timer = _timer.Get()) timer->GetGameObject().SetActive(false);
        SearchForOpponents();
        if (_cancelButton) _cancelButton->GetGameObject().SetActive(true);
        if (GameName) GameName->SetText(_config->GameInfo.GameName.value_or(""));
    }
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (session) {
        // Taken anew at each show, since Hide and OnDisable drop it.
        _updateData = session->OnUpdateData.Add([this](const SessionDataResponse& data) { UpdateDataCallback(data); });
        const User& user = session->User();
        if (PlayerName) PlayerName->SetText(user.UserData().Name.value_or(""));
        if (PlayerImage) PlayerImage->SetSprite(Writable(user.GetAvatar()));
        if (PlayerFlag) PlayerFlag->SetSprite(Writable(user.GetFlag()));
    }
    if (Prize && _config) {
        const std::optional<engine::Decimal> prize = _config->Prize.Round(2);
        Prize->SetText(prize ? prize->ToString() : _config->Prize.ToString());
    }
    ShowActive(SearchObject, true);
}

void GameLobby::Hide() {
    UiWindow::Hide();
    // Leaving: a search still in flight withdraws what it registers when its reply comes.
    _searching = false;
    StopTask(_searchAgain);
    if (::Timer* timer = _timer.Get()) {
        timer->StopTimer();
        timer->GetGameObject().SetActive(false);
    }
    _updateData.Reset();
}

void GameLobby::OnDisable() {
    UiWindow::OnDisable();
    _updateData.Reset();
}

void GameLobby::SearchForOpponents() {
    StopTask(_searchAgain);
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (!session || !Network() || !_config) {
        GetDevice().Log().Error("GameLobby :: cannot search without a session and a search request.");
        return;
    }
    // A reply to a search asked for before this one no longer counts.
    ++_search;
    _searchWanted = true;
    SendNext();
}

void GameLobby::SendNext() {
    // While a request is in flight the wishes stay in their flags; SearchEnded or UnregisterEnded
    // clears _busy and calls again.
    if (_busy) return;
    if (_withdrawWanted) {
        _withdrawWanted = false;
        const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
        if (session && session->CurrentGroupGameId && !session->CurrentGroupGameId->empty()) {
            SendUnregister();
            // _searchWanted stays set during the withdrawal and is looked at again in
            // UnregisterEnded.
            return;
        }
    }
    if (_searchWanted) {
        _searchWanted = false;
        // The player may have left since the search was asked for; the wish is then dropped.
        if (_searching) SendSearch();
    }
}

void GameLobby::SendSearch() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    NetworkManager* network = Network();
    if (!session || !network || !_config) return;
    // Copied into the callback, to be compared with the number that holds when the reply comes.
    const std::uint64_t search = _search;
    engine::Ref<GameLobby> self(this);
    // Set before the task starts: set afterwards, it would undo the reset of a request that ended
    // at once, and nothing more would be sent.
    _busy = true;
    // On the boot object, so that a reply that comes after the lobby has gone is still taken.
    network->StartTask(
        Tell(VelmoraServices::SearchOppopents(_config->BuyIn, _config->RoomSize, session->User().GetMoneyStatus(),
                                              _config->GameInfo.GameId.value_or(""),
                                              [self, search](std::optional<SearchReply> response) {
                                                  if (GameLobby* lobby = self.Get()) {
                                                      lobby->SearchOppopentsCallback(response, search);
                                                  } else {
                                                      TakeOrphanedSearchReply(response);
                                                  }
                                              }),
             self, &GameLobby::SearchEnded));
}

void GameLobby::SendUnregister() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    NetworkManager* network = Network();
    if (!session || !network || !session->CurrentGroupGameId) return;
    const std::string groupGameId = *session->CurrentGroupGameId;
    _busy = true;
    network->StartTask(Tell(VelmoraServices::UnregisterGame(groupGameId,
                                                            [groupGameId](std::optional<UnregisterReply> reply) {
                                                                UnregisterCallback(reply, groupGameId);
                                                            }),
                            engine::Ref<GameLobby>(this), &GameLobby::UnregisterEnded));
}

engine::Task GameLobby::Tell(engine::Task request, engine::Ref<GameLobby> lobby, void (GameLobby::*ended)()) {
    // A request that throws must still be reported as ended: otherwise _busy would stay true and
    // SendNext would send nothing more. The exception is kept until that is done and then passed
    // on.
    std::exception_ptr failure;
    try {
        co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (GameLobby* alive = lobby.Get()) (alive->*ended)();
    if (failure) std::rethrow_exception(failure);
}

void GameLobby::SearchEnded() {
    _busy = false;
    SendNext();
}

void GameLobby::UnregisterEnded() {
    _busy = false;
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    // UnregisterCallback clears the session's id only when the withdrawal of that id succeeded, so
    // an id still here stands for a seat not given up.
    if (session && session->CurrentGroupGameId && !session->CurrentGroupGameId->empty() && _searchWanted) {
        // The seat is still held: another search could only take a second one.
        GetDevice().Log().Warning("GameLobby :: the registration stands; no new search is sent.");
        _searchWanted = false;
    }
    SendNext();
}

void GameLobby::SearchOppopentsCallback(const std::optional<SearchReply>& response, std::uint64_t search) {
    if (!response) return;
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    const ErrorCodes code = response->ServerCode;
    if (code == ErrorCodes::GENERAL_OK) {
        _retries = 0;
        const auto& group = response->Data ? response->Data->GroupGameSession : std::nullopt;
        if (!session || !group || !group->GroupGameId) {
            GetDevice().Log().Error("GameLobby :: the search succeeded without naming a group.");
            return;
        }
        // Stored before the flag is set, because SendNext withdraws only when the session holds an
        // id; SearchEnded then acts on the flag. If search 1 answers after StartGame has raised
        // _search to 2, its seat is given back first and search 2 follows.
        session->SetGroupGameId(*group->GroupGameId);
        // The player left while this search was under way, or a newer search was asked for: no
        // seat may stay held for it.
        if (search != _search || (!_searching && !_countingDown)) _withdrawWanted = true;
        return;
    }
    switch (code) {
        case ErrorCodes::GENERAL_ERROR:
            GetDevice().Log().Error("General error: " + response->Message.value_or(""));
            break;
        case ErrorCodes::GG_USER_BANNED:
            GetDevice().Log().Error("Your account has been blocked due to inappropriate use");
            break;
        default:
            // Only the newest search of a player still waiting is repeated; a late answer to an
            // older one must not start a retry.
            if (IsRetryCode(code) && search == _search && _searching) SearchAgainLater();
            break;
    }
}

void GameLobby::SearchAgainLater() {
    // Several updates may report a canceled group while a retry is waiting; one is enough, and
    // _retries does not grow meanwhile.
    if (_searchAgain.Running()) return;
    // The wait doubles with each retry: one, two, then four times FirstRetrySeconds, up to
    // LastRetrySeconds. The exponent stops at 8, a factor of 256, so the power stays bounded
    // however long the search lasts.
    const double wait = std::min(LastRetrySeconds, FirstRetrySeconds * std::pow(2.0, std::min(_retries, 8)));
    ++_retries;
    _searchAgain = StartTask(SearchAfter(wait));
}

engine::Task GameLobby::SearchAfter(double seconds) {
    co_await engine::Seconds(seconds);
    // SearchForOpponents stops the task in _searchAgain, which is this very one; emptying the
    // handle first keeps it from stopping itself halfway.
    _searchAgain = {};
    if (_searching) SearchForOpponents();
}

void GameLobby::UpdateDataCallback(const SessionDataResponse& data) {
    if (!data.GroupGameSession) return;
    const GroupGameSessionMessage& group = *data.GroupGameSession;
    // Kept even when not searching; InitGame hands on the last group stored here.
    _lastGroupGameSessionMessage = group;
    if (!_searching) return;
    if (group.State == GroupGameState::Canceled) {
        SearchAgainLater();
        return;
    }
    if (group.State != GroupGameState::Playing) return;
    const GroupGameUserSessionMessage* local = LocalEntry(group);
    // Without the player's own entry there is nothing to tell from the group yet.
    if (!local) return;
    if (local->Ended || local->StartedToPlay) {
        Exit();
        return;
    }
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (session) session->GroupGameID = group.GroupGameId;
    // From here a late reply to the newest search keeps its seat, because _countingDown is true,
    // and OnBackPressed refuses to leave. With _searching false, neither an update nor a retry can
    // search again.
    _searching = false;
    _countingDown = true;
    StopTask(_searchAgain);
    InitEnemy(group);
    if (_cancelButton) _cancelButton->GetGameObject().SetActive(false);
    if (::Timer* timer = _timer.Get()) {
        timer->GetGameObject().SetActive(true);
        timer->StartTimer();
    }
    // The countdown needs no further updates, and the group stored above is the one InitGame uses.
    // LeaveUnstarted starts them again when the game cannot start.
    if (session) session->StopUpdateData();
    _updateData.Reset();
}

void GameLobby::InitEnemy(const GroupGameSessionMessage& group) {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    const CountryDB* countries = session ? session->GetCountryDB().get() : nullptr;
    // value_or returns a temporary list, which the loop keeps alive to its end; a group without
    // sessions gives no turns.
    for (const GroupGameUserSessionMessage& player :
         group.Sessions.value_or(std::vector<GroupGameUserSessionMessage>{})) {
        if (player.CurrentUser) continue;
        // Opponents are written to the same fields, so with several the last name stays in view.
        if (EnemyName) EnemyName->SetText(player.UserName.value_or(""));
        if (EnemyImage) {
            const std::vector<std::uint8_t> picture = player.Picture.value_or(std::vector<std::uint8_t>{});
            EnemyImage->SetSprite(picture.empty() ? nullptr : ImageUtility::GetSpriteFromByte(picture));
        }
        if (EnemyFlag && countries && player.Country)
            EnemyFlag->SetSprite(Writable(countries->GetFlagByCode(*player.Country)));
    }
    ShowActive(SearchObject, false);
    ShowActive(EnemyObject, true);
}

void GameLobby::InitGame() {
    // Reached through the timer's OnTimeUp. Cleared first, so that back is no longer refused when
    // the start fails below.
    _countingDown = false;
    VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice());
    if (!_config || !_lastGroupGameSessionMessage || !data) {
        GetDevice().Log().Error("GameLobby :: the game cannot start without its request, group and data manager.");
        LeaveUnstarted();
        return;
    }
    data->InitGameRequest(_config->GameInfo, *_lastGroupGameSessionMessage);
    InvokeCustomEvent(SceneRequestEventArgs(this, _config->StartScene));
}

void GameLobby::LeaveUnstarted() {
    // Unlike Exit, this way out asks for no withdrawal; it clears the search flags and puts the
    // session back as the main window needs it.
    _searching = false;
    _searchWanted = false;
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    if (session) {
        // No game plays the group; the countdown stopped the poll, which the main window needs.
        session->GroupGameID.reset();
        session->StartUpdateData();
    }
    if (IShowableManager* manager = ShowableManager()) manager->Show<MainWindow>();
    if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance())
        box->ShowMessage(StartErrorTitle, StartErrorText, true);
}

void GameLobby::Exit() {
    // Both flags are cleared before AbandonSearch: otherwise its SendNext could go on to a new
    // search, at once or after the withdrawal.
    _searching = false;
    _searchWanted = false;
    StopTask(_searchAgain);
    // With a search in flight this only leaves the wish; the withdrawal goes out when that search
    // has ended, using the id it brought.
    AbandonSearch();
    if (IShowableManager* manager = ShowableManager()) manager->Show<MainWindow>();
}

void GameLobby::OnBackPressed() {
    if (_countingDown) {
        GetDevice().Log().Info("GameLobby :: back refused: the group is already playing.");
        return;
    }
    Exit();
}

void GameLobby::AbandonSearch() {
    _withdrawWanted = true;
    SendNext();
}

void GameLobby::UnregisterCallback(const std::optional<UnregisterReply>& response, const std::string& groupGameId) {
    // Nothing here touches a lobby, so a withdrawal can finish after the window has gone. On a
    // refusal or an error the session keeps its id, which is how UnregisterEnded learns that the
    // seat is still held.
    engine::Log* log = LogOf();
    if (response && response->ServerCode == ErrorCodes::GG_CANNOT_UNREGISTER_AT_THIS_STEP) {
        if (log) log->Warning(response->Message.value_or(""));
    } else if (response && response->ServerCode == ErrorCodes::GENERAL_OK && response->Data && response->Data->Done) {
        const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
        // A later search may have registered again meanwhile; only this registration is gone.
        if (session && session->CurrentGroupGameId == groupGameId) session->CurrentGroupGameId.reset();
    } else if (log) {
        log->Error("Error while unregistering");
    }
    // Runs after every outcome, so a failed withdrawal does not leave the popup open.
    if (UiManager* manager = GlobalUIManager::GetUiManager()) manager->Hide<LoadingPopup>();
}

void GameLobby::CheckGameStart(const GameSearchSuggestionMessage& gameOptions) { StartGame(gameOptions); }

void GameLobby::StartGame(const GameSearchSuggestionMessage&) {
    // During the countdown the seat must stay, so a suggestion chosen then is ignored.
    if (!_searching) return;
    // The registration goes first; the new search follows once the platform has answered.
    _withdrawWanted = true;
    // Raises _search, so a reply still on its way is outdated and its seat is given back. With no
    // seat held and nothing in flight, the new search goes out at once.
    SearchForOpponents();
}
