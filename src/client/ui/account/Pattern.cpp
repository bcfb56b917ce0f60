/*
 * Wraps a compiled PCRE2 pattern: the constructor compiles it or throws, the destructor frees it,
 * and each search only reads it.
 */
#include "client/ui/account/Pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <stdexcept>
#include <string>

Pattern::Pattern(std::string_view pattern, bool ignoreCase) {
    // PCRE2_MATCH_INVALID_UTF lets a search go past malformed bytes; without it pcre2_match would
    // return an error for the whole text, and IsMatch would say false even where a valid part
    // matches.
    std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (ignoreCase) options |= PCRE2_CASELESS;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    _code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &errorCode,
                          &errorOffset, nullptr);
    if (!_code) {
        std::array<PCRE2_UCHAR, 256> message{};
        pcre2_get_error_message(errorCode, message.data(), message.size());
        throw std::invalid_argument("pattern '" + std::string(pattern) + "' does not compile at " +
                                    std::to_string(errorOffset) + ": " + reinterpret_cast<const char*>(message.data()));
    }
}

Pattern::~Pattern() { pcre2_code_free(_code); }

bool Pattern::IsMatch(std::string_view text) const {
    pcre2_match_data* matchData = pcre2_match_data_create_from_pattern(_code, nullptr);
    if (!matchData) throw std::bad_alloc();
    // An empty view may carry no pointer at all; the library wants one.
    const char* subject = text.empty() ? "" : text.data();
    const int result = pcre2_match(_code, reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0, 0, matchData, nullptr);
    pcre2_match_data_free(matchData);
    // A match gives a positive count; no match and errors such as a match limit are negative, so
    // both come back as false.
    return result >= 0;
}
