#include "engine/Hex.h"

namespace engine {

void Hex::Append(std::string& out, std::uint8_t byte, Case letters) {
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const char* digits = letters == Case::Upper ? kUpper : kLower;
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

std::string Hex::Encode(std::span<const std::uint8_t> bytes, Case letters) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) Append(out, b, letters);
    return out;
}

std::string Hex::Encode(std::string_view bytes, Case letters) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) Append(out, static_cast<std::uint8_t>(c), letters);
    return out;
}

std::optional<std::string> Hex::Decode(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = DigitValue(hex[i]);
        const int low = DigitValue(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

int Hex::DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace engine
