#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kits/fight/InputBufferMessage.h"
#include "kits/fight/NetworkMessage.h"

namespace kit::fight {

enum class NetworkState : std::int32_t { Disconnected = 0, Client = 1, Server = 2 };

// The kit's network interface: how a network battle's messages leave and arrive, and how the two
// devices share a seed. A game supplies the transport by deriving from it.
class MultiplayerAPI {
public:
    virtual ~MultiplayerAPI() = default;

    virtual int Connections() const = 0;
    virtual float SendRate() const { return _sendRate; }
    virtual void SetSendRate(float rate) { _sendRate = rate; }
    virtual bool Initialize(const std::string& uuid) {
        _uuid = uuid;
        return true;
    }
    virtual void Connect(const std::string& /*ip*/, int /*port*/) {}
    virtual bool Disconnect() { return true; }
    virtual void FindLanGames() {}
    virtual NetworkState GetConnectionState() const = 0;
    virtual void StartServer(int /*connections*/, int /*listenPort*/, bool /*useNat*/) {}
    virtual bool StopServer() { return true; }
    virtual int GetLastPing() const = 0;
    // Sends bytes to the opponent; false (or an exception) when the transport refused them.
    virtual bool SendNetworkMessage(const Bytes& bytes, bool reliable) = 0;

    template <class Message>
    bool SendNetworkMessage(const Message& message, bool reliable) {
        return SendNetworkMessage(message.Serialize(), reliable);
    }

    // Where the local controller puts each input message. The default sends it at once.
    virtual void QueueInputMessage(InputBufferMessage message) { SendNetworkMessage(message, false); }

    // Role and room, for the seed exchange.
    virtual bool IsServer() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool GameStarted() const = 0;
    virtual std::optional<std::int32_t> RoomSeed() const = 0;
    virtual bool RoomSeedSynchronized() const = 0;
    virtual void PublishSeed(std::int32_t seed) = 0;
    virtual void PublishSeedSynchronized() = 0;
    // A fresh seed for this match.
    virtual std::int32_t NewSeed() const = 0;

    // Hands received bytes to the kit; safe from any thread.
    void RaiseOnMessageReceived(Bytes bytes) {
        if (MessageReceived) MessageReceived(std::move(bytes));
    }
    std::function<void(Bytes)> MessageReceived;

    const std::string& Uuid() const { return _uuid; }

private:
    float _sendRate = 0;
    std::string _uuid;
};

}  // namespace kit::fight
