#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Subscription.h"

namespace realtime {
class Client;
class NetworkView;
class Value;
}  // namespace realtime

// Carries the state of the streamed components on its object (IViewStreamed) over the match
// room's networked view of this id: the owner writes them at every network tick and sends them,
// the other members read what arrives. Does nothing unless the match is played online.
class NetworkedView : public engine::Behaviour {
public:
    NetworkedView();
    ~NetworkedView() override;

    std::int32_t ViewId = 0;
    // Network ticks per second.
    float SendRate = 10.0f;

    bool IsMine() const;
    std::uint64_t StatesSent() const { return _sent; }
    std::uint64_t StatesRead() const { return _read; }
    std::uint64_t StatesDropped() const { return _dropped; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Attach(realtime::Client* client);
    void Receive(std::int32_t sender, const realtime::Value& state);
    void Send();

    realtime::Client* _client = nullptr;
    std::unique_ptr<realtime::NetworkView> _view;
    engine::Subscription _states;
    engine::Subscription _owner;
    bool _mine = false;
    double _sinceSend = 0;
    std::uint64_t _sent = 0;
    std::uint64_t _read = 0;
    std::uint64_t _dropped = 0;
};
