#pragma once

#include <optional>
#include <span>
#include <vector>

#include "kits/fight/FrameInput.h"
#include "kits/fight/GameState.h"
#include "kits/fight/NetworkMessage.h"

namespace kit::fight {

// The inputs of a run of frames from CurrentFrame on, with the sender's fighter state.
struct FrameInputsData {
    GameState State;
    std::optional<std::vector<FrameInput>> FrameInputs;
};

// Type 0: one sender's frame inputs. On its own it never travels: the batch carries it.
class InputBufferMessage : public NetworkMessage<FrameInputsData> {
public:
    InputBufferMessage(std::int64_t frame, FrameInputsData data)
        : NetworkMessage(NetworkMessageType::InputBuffer, frame, std::move(data)) {}

    static InputBufferMessage Decode(std::span<const std::uint8_t> bytes);

    // The payload, as the batch entries carry it too.
    static void AddToStream(const FrameInputsData& data, ByteWriter& writer);
    static FrameInputsData SReadFromStream(ByteReader& reader);

protected:
    void AddToStream(ByteWriter& writer, const FrameInputsData& data) const override { AddToStream(data, writer); }
};

// An axis value on the wire: 0 at rest, 1 for +1, 2 for -1. Throws MessageError("Invalid axis raw")
// for anything else.
std::uint8_t EncodeAxis(int axis);
std::int8_t DecodeAxis(std::uint8_t raw);

}  // namespace kit::fight
