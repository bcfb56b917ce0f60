/*
 * Checks how UTF-8 text is decoded, validated, measured in UTF-16 units and written back. ReadAll
 * turns a text into a list of Read values through Utf8::ForEach and checks on the way that the
 * reported offsets have no gaps and end at the end of the text. The table test compares those
 * lists with expected ones, and the same rows decide what IsValid has to answer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Utf8.h"

namespace {

using engine::Utf8;

// One decoded character: its code, the bytes it stands for, whether it was well-formed.
struct Read {
    char32_t code;
    std::size_t length;
    bool valid;
    // Zero unless the bytes encode a surrogate; then code is the replacement and this keeps the
    // half that was written.
    char32_t surrogate = 0;
    friend bool operator==(const Read&, const Read&) = default;
};

// gtest finds this by argument-dependent lookup and uses it in failure messages. std::hex sticks
// to the stream, hence std::dec before the length.
void PrintTo(const Read& r, std::ostream* os) {
    *os << "{U+" << std::hex << static_cast<unsigned>(r.code) << ", " << std::dec << r.length
        << (r.valid ? "" : ", bad") << (r.surrogate ? ", surrogate" : "") << "}";
}

std::vector<Read> ReadAll(std::string_view text) {
    std::vector<Read> all;
    std::size_t next = 0;
    Utf8::ForEach(text, [&](const Utf8::Char& c, std::size_t at) {
        // next is the sum of the lengths so far, so a skipped or repeated byte shows up here.
        EXPECT_EQ(at, next);
        next += c.length;
        all.push_back({c.code, c.length, c.valid, c.surrogate});
    });
    EXPECT_EQ(next, text.size());
    return all;
}

constexpr char32_t kBad = Utf8::kReplacement;

TEST(Utf8, DecodesByOneRuleForEveryKindOfInput) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Read> expected;
    };
    // The explicit length keeps the nul, where a plain literal would end. Literals are split
    // before an 'a' because a hex escape would take it as one more digit. Malformed bytes give one
    // replacement each, but a complete encoded surrogate gives a single one of length 3.
    const std::vector<Case> cases = {
        {"ascii and nul", std::string("a\0", 2), {{'a', 1, true}, {0, 1, true}}},
        {"two, three and four bytes",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         {{0xE9, 2, true}, {0x20AC, 3, true}, {0x1F600, 4, true}}},
        {"the edges",
         "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
         {{0x7F, 1, true}, {0x80, 2, true}, {0xFFFF, 3, true}, {0x10FFFF, 4, true}}},
        {"a replacement written as such", "\xEF\xBF\xBD", {{kBad, 3, true}}},
        {"a stray continuation byte",
         "\x80"
         "a",
         {{kBad, 1, false}, {'a', 1, true}}},
        {"bytes that start nothing", "\xFF\xFE\xF8", {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}}},
        {"cut off at the end", "\xE2\x82", {{kBad, 1, false}, {kBad, 1, false}}},
        {"cut off by another character",
         "\xF0\x9F"
         "a",
         {{kBad, 1, false}, {kBad, 1, false}, {'a', 1, true}}},
        {"overlong",
         "\xC0\xAF\xE0\x80\xAF",
         {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}}},
        {"an encoded surrogate",
         "\xED\xA0\x80"
         "a\xED\xBF\xBF",
         {{kBad, 3, false, 0xD800}, {'a', 1, true}, {kBad, 3, false, 0xDFFF}}},
        {"a cut-off surrogate", "\xED\xA0", {{kBad, 1, false}, {kBad, 1, false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.expected) << c.name;
        bool allValid = true;
        // Validity comes from the flag, not the code: a replacement character written as such is
        // valid text.
        for (const Read& r : c.expected) allValid = allValid && r.valid;
        EXPECT_EQ(Utf8::IsValid(c.text), allValid) << c.name;
    }
}

TEST(Utf8, NeverReadsPastTheEnd) {
    // Each prefix of a four-byte sequence, cut out of a longer buffer, reads as replacements.
    const std::string buffer = "\xF0\x9F\x98\x80";
    for (std::size_t size = 1; size < buffer.size(); ++size) {
        std::string_view cut(buffer.data(), size);
        EXPECT_EQ(ReadAll(cut).size(), size);
    }
    // An offset at the end or beyond it gives length 0.
    EXPECT_EQ(Utf8::Decode("ab", 2).length, 0u);
    EXPECT_EQ(Utf8::Decode("ab", 7).length, 0u);
}

TEST(Utf8, CountsUtf16UnitsAndWritesBack) {
    // 1 for the letter, 1 for U+00E9 and 2 for U+1F600, which needs a surrogate pair.
    EXPECT_EQ(Utf8::Utf16Length("a\xC3\xA9\xF0\x9F\x98\x80"), 4u);
    EXPECT_EQ(Utf8::Utf16Length("\xE2\x82"), 2u);      // two replacements
    EXPECT_EQ(Utf8::Utf16Length("\xED\xA0\x80"), 1u);  // one unpaired half

    std::string out;
    for (char32_t code : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}) Utf8::Append(out, code);
    EXPECT_EQ(out, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    out.clear();
    // Neither value has a UTF-8 form, so each is written as U+FFFD.
    Utf8::Append(out, 0xD800);
    Utf8::Append(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
