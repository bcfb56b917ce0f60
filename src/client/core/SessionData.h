#pragma once

#include <memory>

#include "engine/Ref.h"

class CountryDB;
class NetworkManager;

// The logged-in session. Made once at the end of start-up.
class SessionData {
public:
    SessionData(NetworkManager& networkManager, std::shared_ptr<const CountryDB> countryDB);

    bool IsLogged() const { return _isLogged; }
    const std::shared_ptr<const CountryDB>& GetCountryDB() const { return _countryDB; }

private:
    engine::Ref<NetworkManager> _networkManager;
    std::shared_ptr<const CountryDB> _countryDB;
    bool _isLogged = false;
};
