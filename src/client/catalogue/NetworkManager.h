#pragma once

#include <memory>

#include "client/catalogue/GamesInfoManager.h"
#include "engine/Behaviour.h"
#include "engine/Task.h"

// Connectivity and the catalogue: probes the network once at start and then keeps watching it.
class NetworkManager : public engine::Behaviour {
public:
    // None until the first probe has succeeded.
    std::unique_ptr<GamesInfoManager> GamesInfo;

    bool IsInited() const { return GamesInfo && GamesInfo->isInited; }

protected:
    void Start() override;

private:
    engine::Task FirstProbe();
};
