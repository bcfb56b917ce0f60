#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Bytes as hexadecimal text, two digits per byte, high digit first. The case is the caller's
// choice and part of its format: a pin compared as text is written upper case on both sides.
class Hex {
public:
    enum class Case { Lower, Upper };

    static std::string Encode(std::span<const std::uint8_t> bytes, Case letters);
    static std::string Encode(std::string_view bytes, Case letters);
    static void Append(std::string& out, std::uint8_t byte, Case letters);

    // The bytes of an even run of hex digits (either case); nothing when it is not one.
    static std::optional<std::string> Decode(std::string_view hex);
    // 0 to 15, or -1 for a character that is no hex digit.
    static int DigitValue(char c);
};

}  // namespace engine
