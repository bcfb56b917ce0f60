/*
 * Packs several input messages into one batch: a count, then for each its frame and payload.
 * Entries carry no type byte of their own, so Decode rebuilds them as input messages directly and
 * keeps their order.
 */
#include "kits/fight/MergedInputBufferMessage.h"

namespace kit::fight {

void MergedInputBufferMessage::AddToStream(ByteWriter& writer, const std::vector<InputBufferMessage>& list) const {
    writer.I32(static_cast<std::int32_t>(list.size()));
    for (const InputBufferMessage& message : list) {
        writer.I64(message.CurrentFrame);
        InputBufferMessage::AddToStream(message.Data, writer);
    }
}

MergedInputBufferMessage MergedInputBufferMessage::Decode(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    const std::int64_t frame = ReadHeader(reader, bytes.size(), NetworkMessageType::MergedInputBuffer);
    // The smallest entry: its frame, a state and an empty input list.
    const std::int32_t count = reader.Count(8 + GameStateBytes + 4);
    std::vector<InputBufferMessage> list;
    list.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        // Read in its own statement because the evaluation order of call arguments is not fixed,
        // and the frame precedes the payload in the stream.
        const std::int64_t entryFrame = reader.I64();
        list.emplace_back(entryFrame, InputBufferMessage::SReadFromStream(reader));
    }
    ExpectEnd(reader);
    return MergedInputBufferMessage(frame, std::move(list));
}

}  // namespace kit::fight
