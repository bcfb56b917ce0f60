#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "kits/fight/MergedInputBufferMessage.h"
#include "kits/fight/MultiplayerAPI.h"

class RealTimeClient;

// The kit's network interface over the match's room: every fighting message is event 199 to the
// other player, the input batch unreliably, states reliably; the seed travels in the room's
// properties.
class VelmoraNetworkAPI : public kit::fight::MultiplayerAPI {
public:
    static constexpr std::uint8_t VelmoraSyncMessage = 199;
    // Input messages the batch holds at most; while the room is away the oldest go first. Each
    // message repeats the last frames, so the newest ones carry what a receiver still lacks.
    static constexpr std::size_t MaxBatchMessages = 32;

    static int GetFightIndex(int userIndex) { return userIndex + 1; }

    int Connections() const override;
    bool Initialize(const std::string& uuid) override;
    kit::fight::NetworkState GetConnectionState() const override;
    int GetLastPing() const override;
    // Throws std::runtime_error("Error in SendNetworkMessage") when the room refused the event,
    // and when there is no room client.
    bool SendNetworkMessage(const kit::fight::Bytes& bytes, bool reliable) override;
    using MultiplayerAPI::SendNetworkMessage;

    void QueueInputMessage(kit::fight::InputBufferMessage message) override;
    // Sends the batch once unreliably and empties it, when it holds anything and the room is
    // joined. A refused send keeps it for the next frame (and throws).
    void Dispatch();
    std::size_t BatchSize() const;

    bool IsServer() const override;
    bool IsConnected() const override;
    bool GameStarted() const override;
    std::optional<std::int32_t> RoomSeed() const override;
    bool RoomSeedSynchronized() const override;
    void PublishSeed(std::int32_t seed) override;
    void PublishSeedSynchronized() override;
    // The low 32 bits of the current UTC time in 100 ns ticks.
    std::int32_t NewSeed() const override;

private:
    static RealTimeClient* Client();

    mutable std::mutex MergedInputBufferMessageLocker;
    kit::fight::MergedInputBufferMessage MergedInputBufferMessage;
};
