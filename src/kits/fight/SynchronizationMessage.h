#pragma once

#include <span>

#include "kits/fight/GameState.h"
#include "kits/fight/NetworkMessage.h"

namespace kit::fight {

// Type 3: a final fighter state, sent reliably when a device has knocked the opponent out.
class SynchronizationMessage : public NetworkMessage<GameState> {
public:
    SynchronizationMessage(std::int64_t frame, GameState state)
        : NetworkMessage(NetworkMessageType::Syncronization, frame, state) {}

    static SynchronizationMessage Decode(std::span<const std::uint8_t> bytes) {
        ByteReader reader(bytes);
        const std::int64_t frame = ReadHeader(reader, bytes.size(), NetworkMessageType::Syncronization);
        const GameState state = reader.State();
        ExpectEnd(reader);
        return SynchronizationMessage(frame, state);
    }

protected:
    void AddToStream(ByteWriter& writer, const GameState& state) const override { writer.State(state); }
};

}  // namespace kit::fight
