/*
 * Turns the room client's state changes into one retry task at a time. A disconnect that the
 * client did not ask for starts a coroutine that reconnects, waits and tests the state again, and
 * the _reconnecting flag keeps state changes caused by those attempts from starting a second one.
 */
#include "client/hosting/RealTimeRetry.h"

#include <exception>
#include <string>

#include "client/hosting/RealTimeClient.h"
#include "engine/Device.h"
#include "engine/Waits.h"

using realtime::ClientState;

RealTimeRetry::RealTimeRetry(RealTimeClient& client, bool useUserId)
    : _client(client), _device(client.GetDevice()), _useUserId(useUserId) {
    _stateChanged = client.StateChangedAction.Add([this](ClientState state) { OnState(state); });
}

RealTimeRetry::~RealTimeRetry() {
    // Unsubscribed first, so that no state change can start a new task after this one is stopped.
    _stateChanged.Reset();
    _device.StopTask(_task);
}

bool RealTimeRetry::Lost() const {
    switch (_client.State()) {
        case ClientState::Disconnected:
            // A game that closes its connection on purpose is leaving, not lost.
            return _client.LastDisconnectCause() != realtime::DisconnectCause::ClientDisconnect;
        // Counts as lost only for the running loop: OnState starts it on Disconnected alone.
        case ClientState::ConnectingToNameServer:
            return true;
        default:
            return false;
    }
}

void RealTimeRetry::OnState(ClientState state) {
    if (state != ClientState::Disconnected || _reconnecting || !Lost()) return;
    _reconnecting = true;
    _task = _device.StartTask(Retry());
}

engine::Task RealTimeRetry::Retry() {
    while (Lost()) {
        _device.Log().Info("Retry connection");
        try {
            _client.ConnectToRealtimeServer(_useUserId);
        } catch (const std::exception&) {
            // Logged by the client; the next pass tries again rather than giving up for good.
        }
        co_await engine::Seconds(RetrySeconds);
    }
    _reconnecting = false;
}
