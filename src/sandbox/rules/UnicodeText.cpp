/*
 * Checks and folds UTF-8 text one code point at a time. Next decodes strictly and reports how far
 * to advance, and the other functions walk the text with it. Malformed bytes make CodePoints
 * return nothing, while the remaining checks pass over them and Folded copies them unchanged.
 */
#include "sandbox/rules/UnicodeText.h"

#include <algorithm>

#include "sandbox/rules/CaseFoldingTable.h"

namespace sandbox::unicode {

namespace {

// Above U+10FFFF, so it equals no real code point and falls in none of the ranges tested below.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// The code point that starts at text[at], and how many bytes it takes; kInvalid and 1 for a byte
// that does not start a well-formed sequence.
char32_t Next(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Stays 1 on every failure, so that a caller's loop moves past a bad byte and ends.
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t count = 0;
    char32_t c = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms. For the bytes C3 84
    // the lead gives 3 and the next byte 4: (3 << 6) | 4 is U+00C4, "Ä".
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2, c = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3, c = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4, c = lead & 0x07, lowest = 0x10000;
    } else {
        return kInvalid;
    }
    if (at + count > text.size()) {
        return kInvalid;
    }
    for (std::size_t i = 1; i < count; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return kInvalid;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past the Unicode range: E0 80 80 decodes to 0,
    // below the 0x800 a three-byte form must reach.
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return kInvalid;
    }
    length = count;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point that ends at text[end - 1], or kInvalid.
char32_t Last(std::string_view text) {
    // Steps back over at most four bytes to one that is not a continuation byte. The text must not
    // be empty, since Next reads a byte at start.
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 4) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) {
            break;
        }
    }
    std::size_t length = 0;
    const char32_t c = Next(text, start, length);
    // The sequence must reach the very end: a space followed by a stray 0x80 decodes as a space of
    // length 1, which is not the last character.
    return start + length == text.size() ? c : kInvalid;
}

}  // namespace

std::optional<std::size_t> CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length, ++count) {
        if (Next(text, at, length) == kInvalid) {
            return std::nullopt;
        }
    }
    return count;
}

bool IsWhiteSpace(char32_t c) {
    // The zero-width space U+200B is just outside the 0x2000 range and does not count.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool HasOuterWhiteSpace(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    std::size_t length = 0;
    return IsWhiteSpace(Next(text, 0, length)) || IsWhiteSpace(Last(text));
}

bool HasControlCharacter(std::string_view text) {
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const char32_t c = Next(text, at, length);
        // Tests decoded code points, not bytes, so the continuation byte 0x84 in "Ä" is not taken
        // for a control character.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            return true;
        }
    }
    return false;
}

char32_t SimpleFold(char32_t c) {
    // The search needs the runs sorted by their first code point and not overlapping.
    const auto& runs = casefolding::kRuns;
    // The last run that starts at or before c.
    const auto after = std::upper_bound(runs.begin(), runs.end(), c,
                                        [](char32_t value, const casefolding::Run& run) { return value < run.first; });
    if (after == runs.begin()) {
        return c;
    }
    const casefolding::Run& run = *(after - 1);
    // A run with a stride above 1 covers only every stride-th code point: from 0x100 with stride
    // 2, 0x102 is folded and 0x101 stays.
    if (c > run.last || (c - run.first) % run.stride != 0) {
        return c;
    }
    // Added as a signed 64-bit number, so a negative delta works.
    return static_cast<char32_t>(static_cast<std::int64_t>(c) + run.delta);
}

std::string Folded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        const char32_t c = Next(text, at, length);
        if (c == kInvalid) {
            // Keeping the raw byte means texts that differ only in malformed bytes do not fold to
            // the same key.
            out += text[at];
        } else {
            Append(out, SimpleFold(c));
        }
    }
    return out;
}

}  // namespace sandbox::unicode
