#include "engine/json/Writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine::json {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendEscape(std::string& out, std::uint32_t unit) {
    char escape[6] = {'\\', 'u', HexDigits[(unit >> 12) & 0xF], HexDigits[(unit >> 8) & 0xF],
                      HexDigits[(unit >> 4) & 0xF], HexDigits[unit & 0xF]};
    out.append(escape, sizeof escape);
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one UTF-8 sequence at text[i]; returns its length, or 0 when it is not UTF-8.
// Encoded surrogates (ED A0..BF xx) are let through so that they can be escaped like the
// unpaired halves they stand for.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    std::size_t length = lead >= 0xF0 ? 4 : (lead >= 0xE0 ? 3 : (lead >= 0xC0 ? 2 : 0));
    if (length == 0 || lead > 0xF4 || i + length > text.size()) {
        return 0;
    }
    std::uint32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(byte(i + k))) {
            return 0;
        }
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Smallest[length] || value > 0x10FFFF) {
        return 0;
    }
    codePoint = value;
    return length;
}

} // namespace

void Writer::WriteString(std::string_view text) {
    _out.push_back('"');
    std::size_t i = 0;
    std::size_t plainStart = 0;
    auto flush = [&] { _out.append(text.data() + plainStart, i - plainStart); };
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && c != '/') {
            ++i;
            continue;
        }
        flush();
        if (c < 0x80) {
            switch (c) {
            case '"': _out.append("\\\""); break;
            case '\\': _out.append("\\\\"); break;
            case '/': _out.append("\\/"); break;
            case '\b': _out.append("\\b"); break;
            case '\f': _out.append("\\f"); break;
            case '\n': _out.append("\\n"); break;
            case '\r': _out.append("\\r"); break;
            case '\t': _out.append("\\t"); break;
            default: AppendEscape(_out, c); break;
            }
            ++i;
        } else {
            std::uint32_t codePoint = 0;
            std::size_t length = DecodeUtf8(text, i, codePoint);
            if (length == 0) {
                _out.append("\xEF\xBF\xBD");
                ++i;
            } else if (codePoint > 0xFFFF) {
                codePoint -= 0x10000;
                AppendEscape(_out, 0xD800 + (codePoint >> 10));
                AppendEscape(_out, 0xDC00 + (codePoint & 0x3FF));
                i += length;
            } else if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint == 0xFFFE || codePoint == 0xFFFF) {
                AppendEscape(_out, codePoint);
                i += length;
            } else {
                _out.append(text.data() + i, length);
                i += length;
            }
        }
        plainStart = i;
    }
    flush();
    _out.push_back('"');
}

void Writer::WriteDouble(double value) {
    if (!std::isfinite(value)) {
        _out.append("null");
        return;
    }
    // The shortest round-trip digits come from to_chars in scientific form ("1.25e+02"); they
    // are laid out in plain notation unless the exponent is very large or very small.
    char buffer[40];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    bool negative = text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::size_t ePos = text.find('e');
    std::string digits;
    digits.push_back(text[0]);
    if (ePos > 1) {
        digits.append(text.substr(2, ePos - 2));
    }
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    if (negative) {
        _out.push_back('-');
    }
    int digitCount = static_cast<int>(digits.size());
    if (exponent >= 15 || exponent < -4) {
        _out.push_back(digits[0]);
        if (digitCount > 1) {
            _out.push_back('.');
            _out.append(digits, 1);
        }
        char exponentText[8];
        int magnitude = exponent < 0 ? -exponent : exponent;
        auto expEnd = std::to_chars(exponentText, exponentText + sizeof exponentText, magnitude).ptr;
        _out.append(exponent < 0 ? "E-" : "E+");
        if (magnitude < 10) {
            _out.push_back('0');
        }
        _out.append(exponentText, expEnd);
    } else if (exponent < 0) {
        _out.append("0.");
        _out.append(static_cast<std::size_t>(-exponent - 1), '0');
        _out.append(digits);
    } else if (digitCount <= exponent + 1) {
        _out.append(digits);
        _out.append(static_cast<std::size_t>(exponent + 1 - digitCount), '0');
    } else {
        _out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        _out.push_back('.');
        _out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
}

} // namespace engine::json
