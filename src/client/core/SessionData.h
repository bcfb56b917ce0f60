#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "client/core/User.h"
#include "client/services/AuthenticationResponse.h"
#include "client/services/ResponseData.h"
#include "client/services/SessionDataResponse.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

class CountryDB;
class NetworkManager;

namespace engine {
class Device;
struct Scene;
}  // namespace engine

// What InitUser does with the stored session id.
enum class SessionIDActions : std::int32_t { Idle = 0, Save = 1, Delete = 2 };

// The logged-in session: the user, whether somebody is logged in, the group game ids, the game
// the catalogue looks at, and the poll of the platform's session data. Made once per device at
// the end of start-up.
//
// Listeners: windows add themselves to OnUpdateData and OnNoAccess and keep the Subscription;
// both lose every listener when the menu scene unloads. UserInited keeps its listeners across
// scenes, so a listener whose window can go must hold its Subscription in that window.
class SessionData {
public:
    // The poll runs on the network manager's object, so that it outlives scene loads.
    SessionData(NetworkManager& networkManager, std::shared_ptr<const CountryDB> countryDB);
    ~SessionData();
    SessionData(const SessionData&) = delete;
    SessionData& operator=(const SessionData&) = delete;

    engine::Event<> UserInited;
    engine::Event<const SessionDataResponse&> OnUpdateData;
    engine::Event<> OnNoAccess;

    // Takes a successful login or registration reply: stores or deletes the session id as asked,
    // fills the user, switches the requests to this user's ids, raises UserInited and starts the
    // poll.
    void InitUser(const AuthenticationResponse& response, SessionIDActions saveSesionID);

    // Polls at once, then 5 s of game time after each reply (or failure). A running loop is
    // stopped first, so there is never more than one.
    void StartUpdateData();
    void StopUpdateData();
    bool IsUpdatingData() const { return _updateTask.Running(); }

    // Logout: stops the poll, deletes the stored session id (saved at once), goes back to the
    // default ids and forgets the user and the group game ids.
    void DataClear();

    void SetSugestionGameID(std::optional<std::string> id) { _sugestionGameID = std::move(id); }
    const std::optional<std::string>& GetSugestionGameID() const { return _sugestionGameID; }
    void ClearSugestionGameID() { _sugestionGameID.reset(); }

    // Sets CurrentGroupGameId.
    void SetGroupGameId(std::optional<std::string> id) { CurrentGroupGameId = std::move(id); }

    // The group game being played: the lobby sets it when the game starts, a hosted game clears it
    // when it closes.
    std::optional<std::string> GroupGameID;
    // The group of the last successful opponent search, used by the lobby to unregister.
    std::optional<std::string> CurrentGroupGameId;

    bool IsLogged() const { return _isLogged; }
    ::User& User() { return _user; }
    const ::User& User() const { return _user; }
    // None once the boot object has gone.
    ::NetworkManager* GetNetworkManager() const { return _networkManager.Get(); }
    const std::shared_ptr<const CountryDB>& GetCountryDB() const { return _countryDB; }

    // The session id the user found stored at launch.
    const std::string& GetSessionID() const { return _user.GetSessionId(); }
    const std::optional<std::string>& GetUserID() const { return _user.GetUserID(); }
    void InitUserID(std::optional<std::string> id) { _user.SetUserID(std::move(id)); }

private:
    engine::Task UpdateData();
    void OnSessionDataUpdateCallback(const std::optional<ResponseData<SessionDataResponse>>& reply);
    void OnSceneUnload(const engine::Scene& scene);
    template <class... Args>
    void RaiseGuarded(const engine::Event<Args...>& event, const char* name, std::type_identity_t<Args>... args);

    engine::Device& _device;
    engine::Ref<::NetworkManager> _networkManager;
    std::shared_ptr<const CountryDB> _countryDB;
    ::User _user;
    std::optional<std::string> _sugestionGameID;
    bool _isLogged = false;
    engine::TaskHandle _updateTask;
    engine::Subscription _sceneUnload;
};
