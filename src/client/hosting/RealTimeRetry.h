#pragma once

#include "engine/Subscription.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"
#include "realtime/ClientState.h"

class RealTimeClient;

namespace engine {
class Device;
}

// The games' reconnect. When the client falls to disconnected (not by its own Disconnect), it
// connects again at once and then every 10 s of game time while it stays disconnected or stuck
// reaching the name server; on any other state it stops. Once the client has been in the room,
// the reconnect rejoins that room. Make it after the client and drop it before.
class RealTimeRetry {
public:
    static constexpr double RetrySeconds = 10.0;

    RealTimeRetry(RealTimeClient& client, bool useUserId);
    ~RealTimeRetry();
    RealTimeRetry(const RealTimeRetry&) = delete;
    RealTimeRetry& operator=(const RealTimeRetry&) = delete;

    bool IsReconnecting() const { return _reconnecting; }

private:
    bool Lost() const;
    void OnState(realtime::ClientState state);
    engine::Task Retry();

    RealTimeClient& _client;
    engine::Device& _device;
    bool _useUserId;
    bool _reconnecting = false;
    engine::TaskHandle _task;
    engine::Subscription _stateChanged;
};
