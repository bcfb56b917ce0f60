#pragma once

#include <span>
#include <vector>

#include "kits/fight/InputBufferMessage.h"
#include "kits/fight/NetworkMessage.h"

namespace kit::fight {

// Type 4: every input message a device gathered since its last send, in order; the batch itself
// belongs to frame -1.
class MergedInputBufferMessage : public NetworkMessage<std::vector<InputBufferMessage>> {
public:
    explicit MergedInputBufferMessage(std::int64_t frame = -1, std::vector<InputBufferMessage> list = {})
        : NetworkMessage(NetworkMessageType::MergedInputBuffer, frame, std::move(list)) {}

    static MergedInputBufferMessage Decode(std::span<const std::uint8_t> bytes);

protected:
    void AddToStream(ByteWriter& writer, const std::vector<InputBufferMessage>& list) const override;
};

}  // namespace kit::fight
