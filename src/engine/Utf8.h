#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 as the whole engine reads it. Decoding is total: it never throws and never reads past the
// end of the text. At each position it reads exactly one of:
//  - a well-formed sequence (shortest form, at most U+10FFFF, no surrogate): its code point;
//  - a surrogate code point written in three bytes (ED A0..BF 80..BF), which is not UTF-8: one
//    U+FFFD for the three bytes, with the surrogate's value kept for a writer that escapes it;
//  - anything else: one U+FFFD for the single byte there. So a cut-off or broken sequence reads
//    as one U+FFFD per byte, and so does an overlong form or a value past U+10FFFF.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    struct Char {
        char32_t code = kReplacement;
        std::size_t length = 0;  // bytes read: 1 to 4, 0 only at or past the end
        bool valid = false;      // a well-formed sequence (U+FFFD written as such is valid)
        char32_t surrogate = 0;  // the encoded surrogate (U+D800..U+DFFF), else 0
    };

    // The character at text[at], by the rule above.
    static Char Decode(std::string_view text, std::size_t at);

    // Each character of the text in order, with the byte offset where it starts.
    template <class F>
    static void ForEach(std::string_view text, F&& visit) {
        for (std::size_t at = 0; at < text.size();) {
            Char c = Decode(text, at);
            visit(c, at);
            at += c.length;
        }
    }

    // True when every byte belongs to a well-formed sequence.
    static bool IsValid(std::string_view text);
    // Length in UTF-16 units of the decoded text: 2 for a character past U+FFFF, 1 for any other
    // (a replacement included).
    static std::size_t Utf16Length(std::string_view text);
    // Appends code as UTF-8; a surrogate or a value past U+10FFFF goes out as U+FFFD.
    static void Append(std::string& out, char32_t code);
};

}  // namespace engine
