#pragma once

#include <memory>

#include "client/catalogue/GamesInfoManager.h"
#include "engine/Behaviour.h"
#include "engine/Task.h"

// Connectivity and the catalogue: probes the network once at start and then keeps watching it.
class NetworkManager : public engine::Behaviour {
public:
    enum class StartState { Probing, Stopped, LoadingCatalogue, LoadingPictures, Ready };

    // None until the first probe has succeeded.
    std::unique_ptr<GamesInfoManager> GamesInfo;

    bool IsInited() const { return GamesInfo && GamesInfo->isInited; }
    StartState State() const { return _state; }

protected:
    void Start() override;

private:
    engine::Task FirstProbe();

    StartState _state = StartState::Probing;
};
