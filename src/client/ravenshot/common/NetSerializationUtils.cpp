/*
 * Splits each float's bit pattern into bytes by shifting, so the result does not depend on the
 * host's byte order. Both directions pass through one static array and hold the mutex from the
 * first write to the last read of it.
 */
#include "client/ravenshot/common/NetSerializationUtils.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <stdexcept>

namespace {

// Scratch space only: it carries nothing from one call to the next.
std::mutex bufferLock;
std::array<std::uint8_t, NetSerializationUtils::Size> memVector2;

// Most significant byte first: 1.0f has the bits 0x3F800000 and is written as 3F 80 00 00.
void PutFloat(std::uint8_t* at, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    at[0] = static_cast<std::uint8_t>(bits >> 24);
    at[1] = static_cast<std::uint8_t>(bits >> 16);
    at[2] = static_cast<std::uint8_t>(bits >> 8);
    at[3] = static_cast<std::uint8_t>(bits);
}

float GetFloat(const std::uint8_t* at) {
    // Each byte is widened to 32 unsigned bits before its shift; promoted to a signed int, a top
    // byte of 0x80 or more would not fit after the shift by 24.
    const std::uint32_t bits = (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
                               (static_cast<std::uint32_t>(at[2]) << 8) | static_cast<std::uint32_t>(at[3]);
    return std::bit_cast<float>(bits);
}

}  // namespace

int NetSerializationUtils::SerializeVector2(std::vector<std::uint8_t>& outStream, engine::Vec2 value) {
    std::lock_guard<std::mutex> lock(bufferLock);
    PutFloat(memVector2.data(), value.x);
    PutFloat(memVector2.data() + 4, value.y);
    outStream.insert(outStream.end(), memVector2.begin(), memVector2.end());
    return static_cast<int>(Size);
}

engine::Vec2 NetSerializationUtils::DeserializeVector2(std::span<const std::uint8_t> inStream, int) {
    // Tested before the copy, which would read past the end of a shorter span. Extra bytes are
    // ignored.
    if (inStream.size() < Size) throw std::invalid_argument("a 2-D vector needs 8 bytes");
    std::lock_guard<std::mutex> lock(bufferLock);
    std::copy_n(inStream.begin(), Size, memVector2.begin());
    return engine::Vec2(GetFloat(memVector2.data()), GetFloat(memVector2.data() + 4));
}
