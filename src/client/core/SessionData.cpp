/*
 * Carries a login through its life: InitUser fills the user, points the requests at the new ids
 * and starts the poll, and DataClear undoes this at logout. The poll is a task on the network
 * manager that hands each reply to OnSessionDataUpdateCallback, which updates the balances and
 * then tells the listeners. Events go out through RaiseGuarded, so a throwing listener is logged
 * and does not break the login or the poll.
 */
#include "client/core/SessionData.h"

#include "engine/Diagnostics.h"

#include <exception>
#include <utility>

#include "client/catalogue/NetworkManager.h"
#include "client/core/CountryDB.h"
#include "client/core/SceneType.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Waits.h"

namespace {

constexpr double kPollPeriodSeconds = 5.0;

}  // namespace

SessionData::SessionData(NetworkManager& networkManager, std::shared_ptr<const CountryDB> countryDB)
    : _device(networkManager.GetDevice()),
      _networkManager(&networkManager),
      _countryDB(std::move(countryDB)),
      _user(_device.Prefs()) {
    _sceneUnload = _device.Scenes().SceneUnloaded().Add([this](const engine::Scene& scene) { OnSceneUnload(scene); });
}

// The poll task uses this object but runs on the network manager, so it must be stopped before the
// object goes.
SessionData::~SessionData() { StopUpdateData(); }

void SessionData::InitUser(const AuthenticationResponse& response, SessionIDActions saveSesionID) {
    switch (saveSesionID) {
        case SessionIDActions::Delete:
            _user.ClearSessionId();
            break;
        case SessionIDActions::Save:
            if (response.SessionId && !response.SessionId->empty()) {
                _user.SetSessionID(*response.SessionId);
            } else {
                // Asked to save but given no id, it clears the old one, so that an earlier user's
                // id does not stay stored.
                _user.ClearSessionId();
            }
            break;
        case SessionIDActions::Idle:
            break;
    }
    _user.SetUserData(response.UserData.value_or(::UserData{}));
    // The country of residence is looked up as a country code; a missing or unknown one leaves the
    // user without a flag.
    const std::string country = _user.UserData().CountryOfResidence.value_or("");
    _user.SetCountryFlag(_countryDB ? _countryDB->GetFlagByCode(country) : nullptr);
    if (response.RealMoneyStatus) {
        _user.SetMoneyStatusData(*response.RealMoneyStatus);
    } else {
        _user.SetMoneyStatusData(User::NoMoneyStatus());
    }
    _user.SetRegistrationGiftStatus(response.RegistrationGift);
    _user.IsValidForRealMoney = response.IsValidForRealMoney;
    _user.SetDepositGiftAllowed(response.DepositGiftAllowed);
    // The request ids and the logged-in state are set before UserInited, so its listeners already
    // see the new session.
    VelmoraServices::Inititate(_user.GetUserID().value_or(""), response.SessionId.value_or(""));
    _isLogged = true;
    RaiseGuarded(UserInited, "UserInited");
    StartUpdateData();
}

void SessionData::StartUpdateData() {
    StopUpdateData();
    NetworkManager* networkManager = _networkManager.Get();
    // Without the network manager no task can run, so the session stays logged in but is not
    // polled.
    if (!networkManager) {
        _device.Log().Error("SessionData: the network manager has gone; the session is not polled.");
        return;
    }
    _updateTask = networkManager->StartTask(UpdateData());
}

void SessionData::StopUpdateData() {
    // Makes repeated calls harmless, among them the one StartUpdateData makes before the first
    // poll.
    if (!_updateTask.Running()) return;
    if (NetworkManager* networkManager = _networkManager.Get()) networkManager->StopTask(_updateTask);
    _updateTask = {};
}

void SessionData::DataClear() {
    StopUpdateData();
    _user.ClearSessionId();
    VelmoraServices::ClearInitiate();
    _isLogged = false;
    // The next user must not see this one's record, balances or games.
    _user.Forget();
    GroupGameID.reset();
    CurrentGroupGameId.reset();
}

// Has no end of its own; it runs until StopUpdateData stops the task.
engine::Task SessionData::UpdateData() {
    while (true) {
        // A poll that fails (no reply, an undecodable one, a throw) is skipped, never the end of
        // the loop: the next one goes out on time.
        try {
            // Sends the suggested game and the balances known at this moment, so a change to
            // either goes out with the next poll.
            co_await VelmoraServices::GetSessionData(
                _sugestionGameID, _user.GetMoneyStatus(),
                [this](std::optional<ResponseData<SessionDataResponse>> reply) { OnSessionDataUpdateCallback(reply); });
        } catch (const std::exception& e) {
            _device.Log().Warning(std::string("SessionData: the session poll failed: ") + e.what());
        }
        // Outside the try, so a failed poll waits too instead of repeating at once. The wait adds
        // to the reply time: a reply that takes 2 s puts 7 s between two requests.
        co_await engine::Seconds(kPollPeriodSeconds);
    }
}

void SessionData::OnSessionDataUpdateCallback(const std::optional<ResponseData<SessionDataResponse>>& reply) {
    if (!reply) return;
    switch (reply->ServerCode) {
        case ErrorCodes::GENERAL_OK:
            if (!reply->Data) return;
            // A reply without balances keeps the ones we have.
            if (reply->Data->RealMoneyStatus) _user.SetMoneyStatusData(*reply->Data->RealMoneyStatus);
            // Raised after the balances are stored, so listeners that read the user see the new
            // ones.
            RaiseGuarded(OnUpdateData, "OnUpdateData", *reply->Data);
            break;
        case ErrorCodes::GENERAL_NOT_AUTHORIZED:
            // Only reports the refusal; the user and the poll stay as they are unless a listener
            // acts.
            RaiseGuarded(OnNoAccess, "OnNoAccess");
            break;
        default:
            break;
    }
}

void SessionData::OnSceneUnload(const engine::Scene& scene) {
    // Unloading another scene leaves the listeners in place.
    if (scene.name != SceneTypeName(SceneType::Menu)) return;
    // The menu windows that listen go with the scene.
    OnUpdateData.RemoveAll();
    OnNoAccess.RemoveAll();
}

// type_identity_t keeps args out of deduction, so Args comes from the event alone; otherwise a
// plain SessionDataResponse argument would conflict with the event's const reference.
template <class... Args>
void SessionData::RaiseGuarded(const engine::Event<Args...>& event, const char* name,
                               std::type_identity_t<Args>... args) {
    if (!event.HasListeners()) return;
    // One failing window must neither hide the news from the others nor end the poll.
    event.RaiseGuarded(
        [this, name](std::exception_ptr error) {
            _device.Log().Error(std::string("SessionData: a listener of ") + name +
                                " failed: " + engine::ExceptionText(error));
        },
        args...);
}
