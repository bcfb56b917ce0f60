#pragma once

#include "engine/Event.h"
#include "engine/Subscription.h"
#include "realtime/Client.h"
#include "realtime/Value.h"

#include <cstdint>

namespace realtime {

// One networked view of a room client: an object that every member holds under the same id
// (a camera, a target), owned by one member who streams its state to the others.
//
// Ownership (see Protocol.h): a view nobody was handed belongs to the master client; only the
// owner or the master can hand it on, and it changes on every member when the server's answer
// arrives, never on the asker's word alone. States from anyone but the owner are dropped by the
// server and again here.
//
//     realtime::NetworkView camera(client, 1);
//     // on the master, at the start of a move:
//     camera.TransferOwnership(activeActor);
//     // at every network tick, on whichever device owns it:
//     if (camera.IsMine()) camera.Send(realtime::FloatArray{x, y, z, w});
//     // elsewhere:
//     auto sub = camera.StateReceived.Add([](std::int32_t, const realtime::Value& v) { ... });
//
// The client must outlive the view. Single-threaded, like the client.
class NetworkView {
public:
    NetworkView(Client& client, std::int32_t viewId);
    NetworkView(const NetworkView&) = delete;
    NetworkView& operator=(const NetworkView&) = delete;

    std::int32_t Id() const { return _id; }
    // The owner's actor number; 0 outside a room.
    std::int32_t Owner() const { return _client.ViewOwner(_id); }
    bool IsMine() const { return _client.IsViewMine(_id); }
    // A request to the server; false (logged) when this client may not ask. See
    // Client::TransferViewOwnership.
    bool TransferOwnership(std::int32_t actorNumber) { return _client.TransferViewOwnership(_id, actorNumber); }
    // To the other members; false when this client does not own the view.
    bool Send(Value state, bool reliable = false) { return _client.SendViewState(_id, std::move(state), reliable); }

    // old owner, new owner: whenever the owner changes, by a hand-over or because the view
    // followed the master or fell back to it when its owner left; also on joining a room (from 0)
    // and on leaving it (to 0).
    engine::Event<std::int32_t, std::int32_t> OwnerChanged;
    // sender (the owner), state.
    engine::Event<std::int32_t, const Value&> StateReceived;

private:
    void Refresh();

    Client& _client;
    std::int32_t _id;
    std::int32_t _owner = 0;
    engine::Subscription _handedOver;
    engine::Subscription _masterSwitched;
    engine::Subscription _events;
    engine::Subscription _states;
    engine::Subscription _joined;
};

}  // namespace realtime
