#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The little of Unicode the peer's rules need: decoding UTF-8, white space, and the simple case
// folding under which user names are unique.
namespace sandbox::unicode {

// The number of code points; empty when the text is not well-formed UTF-8 (overlong forms,
// surrogates and values above U+10FFFF are not).
std::optional<std::size_t> CodePoints(std::string_view text);

// The Unicode White_Space property.
bool IsWhiteSpace(char32_t c);

// Whether the text, well-formed UTF-8, starts or ends with white space.
bool HasOuterWhiteSpace(std::string_view text);

// Whether the text holds a C0 or C1 control character or DEL.
bool HasControlCharacter(std::string_view text);

char32_t SimpleFold(char32_t c);

// The text with every code point simply case-folded; two names that fold alike are the same name.
// Bytes that are not well-formed UTF-8 are kept as they are.
std::string Folded(std::string_view text);

}  // namespace sandbox::unicode
