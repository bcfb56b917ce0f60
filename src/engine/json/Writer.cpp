/*
 * Appends strings and doubles as JSON text to the output the writer refers to. Strings are copied
 * in runs, broken only where a character needs an escape or a replacement. Doubles are taken apart
 * into sign, digits and decimal exponent, then put together again in plain or exponent notation.
 */
#include "engine/json/Writer.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Hex.h"
#include "engine/Utf8.h"

namespace engine::json {

namespace {

// Takes one UTF-16 unit: only the low 16 bits are written, so larger code points must be split
// into a pair first.
void AppendEscape(std::string& out, std::uint32_t unit) {
    out.append("\\u");
    Hex::Append(out, static_cast<std::uint8_t>(unit >> 8), Hex::Case::Lower);
    Hex::Append(out, static_cast<std::uint8_t>(unit & 0xFF), Hex::Case::Lower);
}

}  // namespace

void Writer::WriteString(std::string_view text) {
    _out.push_back('"');
    std::size_t i = 0;
    std::size_t plainStart = 0;
    // Bytes from plainStart up to i are accepted but not yet copied. Flush before i moves past a
    // special character, and set plainStart after it, or text is lost or doubled.
    auto flush = [&] { _out.append(text.data() + plainStart, i - plainStart); };
    while (i < text.size()) {
        // Unsigned, because where char is signed, bytes from 0x80 up would be negative and pass
        // for control characters.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && c != '/') {
            ++i;
            continue;
        }
        flush();
        if (c < 0x80) {
            switch (c) {
                case '"':
                    _out.append("\\\"");
                    break;
                case '\\':
                    _out.append("\\\\");
                    break;
                case '/':
                    _out.append("\\/");
                    break;
                case '\b':
                    _out.append("\\b");
                    break;
                case '\f':
                    _out.append("\\f");
                    break;
                case '\n':
                    _out.append("\\n");
                    break;
                case '\r':
                    _out.append("\\r");
                    break;
                case '\t':
                    _out.append("\\t");
                    break;
                default:
                    AppendEscape(_out, c);
                    break;
            }
            ++i;
        } else {
            const Utf8::Char ch = Utf8::Decode(text, i);
            if (ch.surrogate != 0) {
                // An encoded half of a pair goes out escaped, like the unpaired half it stands for.
                AppendEscape(_out, ch.surrogate);
            } else if (!ch.valid) {
                _out.append("\xEF\xBF\xBD");
            } else if (ch.code > 0xFFFF) {
                const std::uint32_t offset = ch.code - 0x10000;
                AppendEscape(_out, 0xD800 + (offset >> 10));
                AppendEscape(_out, 0xDC00 + (offset & 0x3FF));
            } else if (ch.code == 0xFFFE || ch.code == 0xFFFF) {
                AppendEscape(_out, ch.code);
            } else {
                _out.append(text.data() + i, ch.length);
            }
            // Invalid bytes advance by this length too; the loop relies on it being at least 1.
            i += ch.length;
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
    // The longest result takes 24 characters, such as -1.7976931348623157e+308, so the buffer
    // cannot run out.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    bool negative = text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::size_t ePos = text.find('e');
    std::string digits;
    digits.push_back(text[0]);
    // With a single digit there is no point and the e stands at index 1. "1.25e+02" gives the
    // digits 125.
    if (ePos > 1) {
        digits.append(text.substr(2, ePos - 2));
    }
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so only the plus is skipped.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    if (negative) {
        _out.push_back('-');
    }
    int digitCount = static_cast<int>(digits.size());
    // Plain notation covers exponents -4 to 14: 1e14 is written out with its zeros, 1e15 becomes
    // 1E+15.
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
        // The exponent has at least two digits, as in 1E-05.
        if (magnitude < 10) {
            _out.push_back('0');
        }
        _out.append(exponentText, expEnd);
    } else if (exponent < 0) {
        // 0.0012 has digits 12 and exponent -3: two zeros follow the point, then the digits.
        _out.append("0.");
        _out.append(static_cast<std::size_t>(-exponent - 1), '0');
        _out.append(digits);
    } else if (digitCount <= exponent + 1) {
        // An integral value: 1200 has digits 12 and exponent 3, so two zeros are added.
        _out.append(digits);
        _out.append(static_cast<std::size_t>(exponent + 1 - digitCount), '0');
    } else {
        // The point falls inside the digits: 123.45 has digits 12345 and exponent 2, so three go
        // before it.
        _out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
        _out.push_back('.');
        _out.append(digits, static_cast<std::size_t>(exponent + 1));
    }
}

}  // namespace engine::json
