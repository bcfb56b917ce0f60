/*
 * Copies the text in a single forward scan, with no parser and no tree, so a text cut off anywhere
 * still goes through. Quoted strings are copied whole; one followed by a colon is a member name,
 * and if it is listed, a placeholder goes out and the scan jumps past the value. Nesting is
 * tracked only while such a value is skipped.
 */
#include "engine/json/MaskMembers.h"

#include <algorithm>

namespace engine::json {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    return at;
}

// text[at] is a quotation mark; the index just past the closing one (or the end).
std::size_t StringEnd(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        // Steps over the escaped character, so \" does not close the string. In a cut text this
        // can pass the end, hence the fixed return below.
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return text.size();
}

// The index just past the value that starts at text[at] (or the end).
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return at;
    }
    if (text[at] == '"') {
        return StringEnd(text, at);
    }
    if (text[at] == '{' || text[at] == '[') {
        int depth = 0;
        while (at < text.size()) {
            char c = text[at];
            // Strings are jumped whole, since a bracket inside one must not count: {"a":"}"} ends
            // at the last brace.
            if (c == '"') {
                at = StringEnd(text, at);
                continue;
            }
            if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return at + 1;
            }
            ++at;
        }
        return at;
    }
    // A number or literal stops before its delimiter, which the main loop then copies.
    while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && !IsSpace(text[at])) {
        ++at;
    }
    return at;
}

}  // namespace

std::string MaskMembers(std::string_view text, std::span<const std::string_view> names) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '"') {
            out.push_back(text[at++]);
            continue;
        }
        std::size_t end = StringEnd(text, at);
        out.append(text.substr(at, end - at));
        // A cut text can end in a lone quotation mark; without the length test the subtraction
        // would wrap.
        std::string_view name = end - at >= 2 ? text.substr(at + 1, end - at - 2) : std::string_view();
        at = end;
        std::size_t colon = SkipSpace(text, at);
        if (colon < text.size() && text[colon] == ':' && std::find(names.begin(), names.end(), name) != names.end()) {
            std::size_t value = SkipSpace(text, colon + 1);
            out.append(text.substr(at, value - at));
            if (value < text.size()) {
                // Quoted whatever the value's type, so "pin":12, becomes "pin":"***", when pin is
                // listed.
                out.append("\"***\"");
            }
            at = ValueEnd(text, value);
        }
    }
    return out;
}

}  // namespace engine::json
