#include "client/core/SessionData.h"

#include "client/catalogue/NetworkManager.h"

SessionData::SessionData(NetworkManager& networkManager, std::shared_ptr<const CountryDB> countryDB)
    : _networkManager(&networkManager), _countryDB(std::move(countryDB)) {}
