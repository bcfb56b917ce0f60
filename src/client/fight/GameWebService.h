#pragma once

#include <memory>

#include "client/hosting/InitGameRequest.h"

namespace engine {
class Device;
}

// What the fighting game's match manager, scene manager and kit hooks share about the match:
// the start record and the end-of-game flags. One per device.
class GameWebService {
public:
    explicit GameWebService(engine::Device& device) : _device(device) {}

    static GameWebService& Of(engine::Device& device);
    static GameWebService& Current();

    // The start record; taken from the data manager on first read when empty, then kept.
    std::shared_ptr<InitGameRequest> InitRequest();
    void SetInitRequest(std::shared_ptr<InitGameRequest> request) { _initRequest = std::move(request); }

    bool ServerUpdatedAfterGameEnded = false;
    bool ShowWinningMessageOnMainThread = false;
    bool IsAbandonRunning = false;

    // Forgets the record and the flags, and the kit's cached main instance.
    void Clear();

private:
    engine::Device& _device;
    std::shared_ptr<InitGameRequest> _initRequest;
};
