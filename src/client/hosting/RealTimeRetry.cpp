#include "client/hosting/RealTimeRetry.h"

#include <exception>
#include <string>

#include "client/hosting/RealTimeClient.h"
#include "engine/Device.h"
#include "engine/Waits.h"

using realtime::ClientState;

RealTimeRetry::RealTimeRetry(RealTimeClient& client, bool useUserId) : _client(client), _useUserId(useUserId) {
    _stateChanged = client.StateChangedAction.Add([this](ClientState state) { OnState(state); });
}

RealTimeRetry::~RealTimeRetry() {
    _stateChanged.Reset();
    _client.GetDevice().StopTask(_task);
}

void RealTimeRetry::OnState(ClientState state) {
    if (state != ClientState::Disconnected || _reconnecting) return;
    // A game that closes its connection on purpose is leaving, not lost.
    if (_client.LastDisconnectCause() == realtime::DisconnectCause::ClientDisconnect) return;
    _reconnecting = true;
    _task = _client.GetDevice().StartTask(Retry());
}

engine::Task RealTimeRetry::Retry() {
    engine::Device& device = _client.GetDevice();
    while (_client.State() == ClientState::Disconnected || _client.State() == ClientState::ConnectingToNameServer) {
        device.Log().Info("Retry connection");
        try {
            _client.ConnectToRealtimeServer(_useUserId);
        } catch (const std::exception&) {
            // Logged by the client; the next pass tries again rather than giving up for good.
        }
        co_await engine::Seconds(RetrySeconds);
    }
    _reconnecting = false;
}
