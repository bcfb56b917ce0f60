/*
 * Decodes and encodes UTF-8 one character at a time. Decode makes the checks, and the loops over a
 * text advance by the length it returns, which is at least 1 inside the text, so they end.
 */
#include "engine/Utf8.h"

namespace engine {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

Utf8::Char Utf8::Decode(std::string_view text, std::size_t at) {
    Char result;
    if (at >= text.size()) return result;
    // From here a plain early return means one bad byte: U+FFFD, length 1, not valid.
    result.length = 1;
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        result.code = lead;
        result.valid = true;
        return result;
    }
    std::size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // The subtraction cannot wrap, since at is below size here.
    if (length == 0 || length > text.size() - at) return result;
    // The mask keeps the lead's payload bits, 0x0F for length 3. E2 82 AC gives 2, then 0x82, then
    // 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if (!IsContinuation(next)) return result;
        code = (code << 6) | (next & 0x3F);
    }
    // Smallest code allowed for each length, indexed by it. C0 80 decodes to 0, below 0x80, so it
    // is refused as overlong.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF) return result;
    if (code >= 0xD800 && code <= 0xDFFF) {
        result.length = 3;
        result.surrogate = code;
        return result;
    }
    result.code = code;
    result.length = length;
    result.valid = true;
    return result;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        Char c = Decode(text, at);
        if (!c.valid) return false;
        at += c.length;
    }
    return true;
}

std::size_t Utf8::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    ForEach(text, [&](const Char& c, std::size_t) { units += c.code > 0xFFFF ? 2 : 1; });
    return units;
}

void Utf8::Append(std::string& out, char32_t code) {
    // Replacing first keeps the branches below to encodable values. For example 0xE9 goes out as
    // C3 A9.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacement;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace engine
