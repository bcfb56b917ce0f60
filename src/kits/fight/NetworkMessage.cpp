/*
 * Holds the byte-level half of the message format. Every multi-byte read goes through Raw, which
 * checks the length, assembles the value and advances the offset; State and Count build on it.
 */
#include "kits/fight/NetworkMessage.h"

#include <bit>
#include <cstring>

namespace kit::fight {

std::string ToString(NetworkMessageType type) {
    switch (type) {
        case NetworkMessageType::InputBuffer:
            return "InputBuffer";
        case NetworkMessageType::RandomSeedSynchronization:
            return "RandomSeedSynchronization";
        case NetworkMessageType::RandomSeedSynchronized:
            return "RandomSeedSynchronized";
        case NetworkMessageType::Syncronization:
            return "Syncronization";
        case NetworkMessageType::MergedInputBuffer:
            return "MergedInputBuffer";
    }
    // Reached for a received byte outside the enum, which ReadHeader casts before checking and
    // then names in its error.
    return std::to_string(static_cast<int>(type));
}

void ByteWriter::F32(float v) { Raw(std::bit_cast<std::uint32_t>(v), 4); }

// The field order is the format and must match ByteReader::State; four floats and the 64-bit frame
// make the 24 bytes of GameStateBytes.
void ByteWriter::State(const GameState& state) {
    F32(state.position.x);
    F32(state.position.y);
    F32(state.position.z);
    F32(state.Score);
    I64(state.NetworkFrame);
}

std::uint64_t ByteReader::Raw(int width) {
    if (Remaining() < static_cast<std::size_t>(width)) {
        throw MessageError("The message is too short: " + std::to_string(width) + " bytes wanted at offset " +
                           std::to_string(_at) + ", " + std::to_string(Remaining()) + " left.");
    }
    std::uint64_t v = 0;
    // Lowest byte first: 2C 01 00 00 gives 44 + (1 << 8) = 300. Each byte is widened before the
    // shift, which reaches 56 bits for an I64.
    for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(_bytes[_at + i]) << (8 * i);
    _at += width;
    return v;
}

float ByteReader::F32() { return std::bit_cast<float>(static_cast<std::uint32_t>(Raw(4))); }

GameState ByteReader::State() {
    GameState state;
    state.position.x = F32();
    state.position.y = F32();
    state.position.z = F32();
    state.Score = F32();
    state.NetworkFrame = I64();
    return state;
}

std::int32_t ByteReader::Count(std::size_t entryBytes) {
    const std::int32_t count = I32();
    if (count < 0) throw MessageError("The message has a negative count: " + std::to_string(count));
    // Multiplied in 64 bits so that a large count cannot wrap to a small product and pass.
    if (static_cast<std::uint64_t>(count) * entryBytes > Remaining()) {
        throw MessageError("The message counts " + std::to_string(count) + " entries but holds " +
                           std::to_string(Remaining()) + " bytes.");
    }
    return count;
}

}  // namespace kit::fight
