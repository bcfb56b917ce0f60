/*
 * Turns client-wide notifications into events for one view id. Whatever may move ownership leads
 * to Refresh, which asks the client for the current owner and raises only when it differs from the
 * cached one, so overlapping notifications report a change once.
 */
#include "realtime/NetworkView.h"

namespace realtime {

NetworkView::NetworkView(Client& client, std::int32_t viewId)
    : _client(client), _id(viewId), _owner(client.ViewOwner(viewId)) {
    _handedOver = client.ViewOwnerChanged.Add([this](std::int32_t view, std::int32_t, std::int32_t) {
        if (view == _id) Refresh();
    });
    _masterSwitched = client.MasterClientSwitched.Add([this](std::int32_t) { Refresh(); });
    // A leave gives the leaver's views back to the master.
    _events = client.EventReceived.Add([this](const EventData& e) {
        if (e.code == EventCode::Leave) Refresh();
    });
    _joined = client.StateChanged.Add([this](ClientState, ClientState) { Refresh(); });
    _states = client.ViewStateReceived.Add([this](std::int32_t view, std::int32_t sender, const Value& state) {
        if (view == _id) StateReceived.Raise(sender, state);
    });
}

void NetworkView::Refresh() {
    const std::int32_t now = Owner();
    if (now == _owner) return;
    const std::int32_t old = _owner;
    // Stored before raising, so a listener that leads back into Refresh finds nothing changed.
    _owner = now;
    OwnerChanged.Raise(old, now);
}

}  // namespace realtime
