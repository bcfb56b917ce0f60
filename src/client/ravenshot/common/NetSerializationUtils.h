#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Vec2.h"

// A 2-D vector as 8 bytes for the room protocol's custom types: x then y, each an IEEE 754
// single in big-endian order. One shared buffer, used under a lock.
class NetSerializationUtils {
public:
    static constexpr std::size_t Size = 8;

    // Appends the 8 bytes; returns 8.
    static int SerializeVector2(std::vector<std::uint8_t>& outStream, engine::Vec2 value);
    // Reads the first 8 bytes; throws std::invalid_argument when fewer are given. length is unused.
    static engine::Vec2 DeserializeVector2(std::span<const std::uint8_t> inStream, int length = 8);
};
