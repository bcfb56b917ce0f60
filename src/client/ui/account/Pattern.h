#pragma once

#include <memory>
#include <string_view>

struct pcre2_real_code_8;

// A regular expression compiled once. Patterns are constants of the forms; no pattern is ever
// built from what a player types.
//
// Texts are UTF-8; \d and \s know Unicode's digits and spaces, as the server's own checks do.
// Bytes that are not UTF-8 never match any part of a pattern (and never make a search fail).
class Pattern {
public:
    // Throws std::invalid_argument when the pattern does not compile (a programming error).
    // ignoreCase folds by Unicode's rules (the Kelvin sign matches k); a rule meant for ASCII
    // letters spells out both cases instead.
    explicit Pattern(std::string_view pattern, bool ignoreCase = false);
    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // True when the pattern matches somewhere in text.
    bool IsMatch(std::string_view text) const;

private:
    pcre2_real_code_8* _code = nullptr;
};
