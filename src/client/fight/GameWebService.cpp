/*
 * Keeps one match's shared state per device, fetching the start record lazily and dropping
 * everything on request.
 */
#include "client/fight/GameWebService.h"

#include "client/fight/FightKitComponent.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/DeviceLocal.h"

GameWebService& GameWebService::Of(engine::Device& device) { return engine::DeviceLocal<GameWebService>::Get(device); }

GameWebService& GameWebService::Current() { return Of(engine::Device::Current()); }

std::shared_ptr<InitGameRequest> GameWebService::InitRequest() {
    if (!_initRequest) {
        // A missing manager or record is not remembered, so a later call asks again; the same
        // happens after Clear.
        if (VelmoraDataManager* data = VelmoraDataManager::instance(_device)) _initRequest = data->InitGame;
    }
    return _initRequest;
}

void GameWebService::Clear() {
    _initRequest.reset();
    ServerUpdatedAfterGameEnded = false;
    ShowWinningMessageOnMainThread = false;
    IsAbandonRunning = false;
    FightKitComponent::ClearInstance(_device);
}
