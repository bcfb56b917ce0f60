/*
 * Turns frame inputs into payload bytes and back: a fighter state, an entry count, then seven
 * bytes per input. AddToStream and SReadFromStream mirror each other field by field and must
 * change together; the batch message uses both for its entries, so its format follows.
 */
#include "kits/fight/InputBufferMessage.h"

namespace kit::fight {

std::uint8_t EncodeAxis(int axis) {
    switch (axis) {
        case 0:
            return 0;
        case 1:
            return 1;
        case -1:
            return 2;
        default:
            throw MessageError("Invalid axis raw");
    }
}

std::int8_t DecodeAxis(std::uint8_t raw) {
    switch (raw) {
        case 0:
            return 0;
        case 1:
            return 1;
        case 2:
            return -1;
        default:
            throw MessageError("Invalid axis raw");
    }
}

void InputBufferMessage::AddToStream(const FrameInputsData& data, ByteWriter& writer) {
    writer.State(data.State);
    // A missing list goes out as count 0, just like an empty one, so after reading it back the
    // list is present but empty.
    if (!data.FrameInputs) {
        writer.I32(0);
        return;
    }
    writer.I32(static_cast<std::int32_t>(data.FrameInputs->size()));
    for (const FrameInput& input : *data.FrameInputs) {
        writer.U8(input.Count);
        writer.U8(EncodeAxis(input.horizontal));
        writer.U8(EncodeAxis(input.vertical));
        writer.U32(input.buttons);
    }
}

FrameInputsData InputBufferMessage::SReadFromStream(ByteReader& reader) {
    FrameInputsData data;
    data.State = reader.State();
    // Count bounds the reserve below by the bytes left: with 14 left, 2 entries pass and 3 are
    // refused, since 3 * 7 = 21.
    const std::int32_t count = reader.Count(FrameInputBytes);
    std::vector<FrameInput> inputs;
    inputs.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        FrameInput input;
        input.Count = reader.U8();
        input.horizontal = DecodeAxis(reader.U8());
        input.vertical = DecodeAxis(reader.U8());
        input.buttons = reader.U32();
        inputs.push_back(input);
    }
    data.FrameInputs = std::move(inputs);
    return data;
}

InputBufferMessage InputBufferMessage::Decode(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    const std::int64_t frame = ReadHeader(reader, bytes.size(), NetworkMessageType::InputBuffer);
    FrameInputsData data = SReadFromStream(reader);
    // Checked here and not in SReadFromStream, because inside a batch more entries may follow the
    // payload.
    ExpectEnd(reader);
    return InputBufferMessage(frame, std::move(data));
}

}  // namespace kit::fight
