/*
 * Turns a markup string into visible text plus the style runs and links that describe it. Parse
 * copies plain stretches through Append and passes each '<' to FindTagEnd, then ParseTag, then its
 * own apply step; if one of them declines, that '<' alone becomes text and scanning resumes right
 * after it. Open tags live in counters and stacks local to Parse. Append keeps offsets, runs and
 * link counts in step, and the lookups by character index rely on that.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/Hex.h"
#include "engine/Utf8.h"

namespace engine::text {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Strips one pair of matching quotes, so "red" and 'red' both give red. The size check keeps a
// lone quote, which is its own front and back, from passing as a pair.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

template <typename T, std::size_t N>
std::optional<T> FindByName(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name) {
    for (const auto& [key, value] : table) {
        if (EqualsIgnoreCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// The array size must equal the number of rows: a spare entry would have an empty key, and
// FindByName would then match it for an empty value.
constexpr std::array<std::pair<std::string_view, Color32>, 22> NamedColors = {{
    {"aqua", {0, 255, 255, 255}},        {"black", {0, 0, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},       {"cyan", {0, 255, 255, 255}},   {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},     {"green", {0, 128, 0, 255}},    {"grey", {128, 128, 128, 255}},
    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},     {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},     {"olive", {128, 128, 0, 255}},
    {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}}, {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},   {"white", {255, 255, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
}};

std::optional<Color32> ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 255 and is overwritten only by an eight-digit value: #FF8000 gives 255,
        // 128, 0, 255, while #FF800040 ends in 64.
        std::array<std::uint8_t, 4> bytes = {0, 0, 0, 255};
        for (std::size_t k = 0; k < hex.size(); k += 2) {
            const int high = Hex::DigitValue(hex[k]);
            const int low = Hex::DigitValue(hex[k + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            bytes[k / 2] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    return FindByName(NamedColors, value);
}

std::optional<SizeTag> ParseSize(std::string_view value) {
    SizeTag size;
    // A leading sign makes the value an offset from the base size. Only '+' is removed below,
    // because std::from_chars reads a minus sign but rejects a plus.
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        size.unit = SizeTag::Unit::Relative;
    }
    std::string_view number = value;
    if (size.unit == SizeTag::Unit::Relative && number.front() == '+') {
        number.remove_prefix(1);
    }
    // The unit suffix comes off before the number is read. px leaves the unit as it is, so +4px
    // equals +4, but em and % refuse a sign: +2em and -50% give nothing.
    if (number.size() >= 2 && EqualsIgnoreCase(number.substr(number.size() - 2), "px")) {
        number.remove_suffix(2);
    } else if (number.size() >= 2 && EqualsIgnoreCase(number.substr(number.size() - 2), "em")) {
        number.remove_suffix(2);
        size.unit = size.unit == SizeTag::Unit::Relative ? size.unit : SizeTag::Unit::Em;
        if (size.unit != SizeTag::Unit::Em) {
            return std::nullopt;
        }
    } else if (!number.empty() && number.back() == '%') {
        number.remove_suffix(1);
        if (size.unit == SizeTag::Unit::Relative) {
            return std::nullopt;
        }
        size.unit = SizeTag::Unit::Percent;
    }
    if (number.empty()) {
        return std::nullopt;
    }
    // The whole remainder must be consumed, so 12abc fails. The range test is a negated
    // conjunction so that it also turns away NaN, which std::from_chars can read.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), size.value);
    if (result.ec != std::errc{} || result.ptr != number.data() + number.size() ||
        !(size.value > -10000.0f && size.value < 10000.0f)) {
        return std::nullopt;
    }
    if (size.unit != SizeTag::Unit::Relative && size.value < 0.0f) {
        return std::nullopt;
    }
    return size;
}

std::optional<TextAlign> ParseAlign(std::string_view value) {
    constexpr std::array<std::pair<std::string_view, TextAlign>, 5> names = {{
        {"left", TextAlign::Left},
        {"center", TextAlign::Center},
        {"right", TextAlign::Right},
        {"justified", TextAlign::Justified},
        {"flush", TextAlign::Flush},
    }};
    return FindByName(names, value);
}

enum class TagKind { Bold, Italic, Underline, Color, Size, Align, Link };

// One parsed tag. An opening tag that needs a colour, size or alignment leaves ParseTag with that
// field filled, so apply can dereference it unchecked; a closing tag carries only its kind.
struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    std::optional<Color32> color;
    std::optional<SizeTag> size;
    std::optional<TextAlign> align;
    std::string_view linkId;
};

std::optional<TagKind> KindOf(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, TagKind>, 7> names = {{
        {"b", TagKind::Bold},
        {"i", TagKind::Italic},
        {"u", TagKind::Underline},
        {"color", TagKind::Color},
        {"size", TagKind::Size},
        {"align", TagKind::Align},
        {"link", TagKind::Link},
    }};
    return FindByName(names, name);
}

// The inside of <...>; none when it is not a tag we understand.
std::optional<Tag> ParseTag(std::string_view inside) {
    Tag tag;
    if (!inside.empty() && inside.front() == '/') {
        tag.closing = true;
        inside.remove_prefix(1);
        const auto kind = KindOf(inside);
        if (!kind) {
            return std::nullopt;
        }
        tag.kind = *kind;
        return tag;
    }
    const auto equals = inside.find('=');
    const auto kind = KindOf(inside.substr(0, equals));
    if (!kind) {
        return std::nullopt;
    }
    tag.kind = *kind;
    const bool valued =
        *kind == TagKind::Color || *kind == TagKind::Size || *kind == TagKind::Align || *kind == TagKind::Link;
    if (!valued) {
        return equals == std::string_view::npos ? std::optional<Tag>(tag) : std::nullopt;
    }
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view raw = inside.substr(equals + 1);
    const std::string_view value = Unquote(raw);
    // Unquote removes exactly two characters or none, so the sizes tell whether a pair was there.
    // A quoted value may hold the other quote, as in link="it's"; an unquoted one may hold
    // neither.
    const bool quoted = value.size() + 2 == raw.size();
    if (!quoted && raw.find_first_of("\"'") != std::string_view::npos) {
        return std::nullopt;  // a stray or unbalanced quote
    }
    switch (*kind) {
        case TagKind::Color:
            tag.color = ParseColor(value);
            return tag.color ? std::optional<Tag>(tag) : std::nullopt;
        case TagKind::Size:
            tag.size = ParseSize(value);
            return tag.size ? std::optional<Tag>(tag) : std::nullopt;
        case TagKind::Align:
            tag.align = ParseAlign(value);
            return tag.align ? std::optional<Tag>(tag) : std::nullopt;
        case TagKind::Link:
            tag.linkId = value;
            return tag;
        default:
            return std::nullopt;
    }
}

// Where the tag starting at text[start] == '<' ends (the index of its '>'), minding a quoted value.
std::size_t FindTagEnd(std::string_view text, std::size_t start) {
    std::size_t i = start + 1;
    char quote = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == '"' || c == '\'') {
            // A quote opens a value only directly after '='; elsewhere it is ordinary text, so an
            // apostrophe in prose after a stray '<' does not hide a later '>'.
            if (i > start + 1 && text[i - 1] == '=') {
                quote = c;
            }
        } else if (c == '>') {
            return i;
        } else if (c == '<') {
            // Giving up at a second '<' lets Parse treat the first as text and try the second on
            // its own.
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

}  // namespace

float SizeTag::Resolve(float baseSize) const {
    switch (unit) {
        case Unit::Pixels:
            return value;
        case Unit::Relative:
            return baseSize + value;
        case Unit::Percent:
            return baseSize * value / 100.0f;
        case Unit::Em:
            return baseSize * value;
    }
    return baseSize;
}

RichText RichText::Parse(std::string_view markup) {
    RichText result;
    // Bold, italic and underline need only a depth, since every opening is alike; colours, sizes
    // and alignments are stacked because closing one must bring back the value outside it.
    int bold = 0;
    int italic = 0;
    int underline = 0;
    std::vector<Color32> colors;
    std::vector<SizeTag> sizes;
    std::vector<TextAlign> aligns;
    int link = -1;

    auto currentStyle = [&] {
        RichTextStyle style;
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.underline = underline > 0;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.size = sizes.back();
        if (!aligns.empty()) style.align = aligns.back();
        style.link = link;
        return style;
    };
    auto appendLiteral = [&](std::string_view text) {
        const RichTextStyle style = currentStyle();
        for (std::size_t i = 0; i < text.size();) {
            // The loop advances by Decode's length alone, so that must be at least 1. Copying the
            // source bytes instead of re-encoding them keeps invalid UTF-8 unchanged.
            const std::size_t length = Utf8::Decode(text, i).length;
            result.Append(text.substr(i, length), style);
            i += length;
        }
    };
    // Applies a tag; false when it has nothing to act on (a closing tag with nothing open).
    auto apply = [&](const Tag& tag) {
        // Returning false makes Parse show the closing tag as text, and the check also guards
        // pop_back, which is undefined on an empty vector.
        auto close = [](auto& stack) {
            if (stack.empty()) return false;
            stack.pop_back();
            return true;
        };
        auto closeCount = [](int& count) {
            if (count == 0) return false;
            --count;
            return true;
        };
        switch (tag.kind) {
            case TagKind::Bold:
                return tag.closing ? closeCount(bold) : (++bold, true);
            case TagKind::Italic:
                return tag.closing ? closeCount(italic) : (++italic, true);
            case TagKind::Underline:
                return tag.closing ? closeCount(underline) : (++underline, true);
            case TagKind::Color:
                return tag.closing ? close(colors) : (colors.push_back(*tag.color), true);
            case TagKind::Size:
                return tag.closing ? close(sizes) : (sizes.push_back(*tag.size), true);
            case TagKind::Align:
                return tag.closing ? close(aligns) : (aligns.push_back(*tag.align), true);
            case TagKind::Link:
                if (tag.closing) {
                    if (link < 0) return false;
                    link = -1;
                    return true;
                }
                // The index is taken before the push, so it names the new entry, into which Append
                // then counts characters. An open link is simply replaced; one closing tag ends
                // the new link, and a second would be text.
                link = static_cast<int>(result._links.size());
                result._links.push_back({std::string(tag.linkId), result.CharacterCount(), 0, {}});
                return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t open = markup.find('<', i);
        // The text before a tag is appended before the tag is applied; the other order would give
        // it the new style and shift a link's firstCharacter.
        appendLiteral(markup.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t end = FindTagEnd(markup, open);
        if (end == std::string_view::npos) {
            appendLiteral(markup.substr(open, 1));
            i = open + 1;
            continue;
        }
        const auto tag = ParseTag(markup.substr(open + 1, end - open - 1));
        if (!tag || !apply(*tag)) {
            appendLiteral(markup.substr(open, 1));
            i = open + 1;
            continue;
        }
        i = end + 1;
    }
    // Link texts are cut out once all text is in place. A link's characters are contiguous, so its
    // first index and count bound them; one that reaches the end has no following offset and stops
    // with _visible. An empty link is skipped because its firstCharacter may equal the number of
    // offsets.
    for (auto& l : result._links) {
        if (l.characterCount > 0) {
            const std::size_t from = result._offsets[l.firstCharacter];
            const std::size_t last = l.firstCharacter + l.characterCount;
            const std::size_t to = last < result._offsets.size() ? result._offsets[last] : result._visible.size();
            l.text = result._visible.substr(from, to - from);
        }
    }
    return result;
}

// Adds one character. Its index is the old number of offsets and its byte offset the old length of
// _visible, so both are read before growing. A style.link of 0 or more must already have its entry
// in _links.
void RichText::Append(std::string_view character, const RichTextStyle& style) {
    const std::size_t index = _offsets.size();
    _offsets.push_back(_visible.size());
    _visible.append(character);
    // Runs cover every character from 0 without gaps, which StyleAt depends on. The comparison
    // includes the link index, so adjacent links get separate runs even when they look alike.
    if (_runs.empty() || !(_runs.back().style == style)) {
        _runs.push_back({index, 1, style});
    } else {
        ++_runs.back().characterCount;
    }
    if (style.link >= 0) {
        ++_links[static_cast<std::size_t>(style.link)].characterCount;
    }
}

std::string_view RichText::Character(std::size_t index) const {
    if (index >= _offsets.size()) {
        return {};
    }
    const std::size_t from = _offsets[index];
    const std::size_t to = index + 1 < _offsets.size() ? _offsets[index + 1] : _visible.size();
    return std::string_view(_visible).substr(from, to - from);
}

const RichTextStyle& RichText::StyleAt(std::size_t index) const {
    static const RichTextStyle plain;
    // Finds the first run starting beyond index; the one before it holds the character. With runs
    // starting at 0, 3 and 7, index 5 stops at 7 and steps back to 3.
    const auto after = std::upper_bound(_runs.begin(), _runs.end(), index,
                                        [](std::size_t i, const RichTextRun& run) { return i < run.firstCharacter; });
    // Without the count check the last run would answer for any larger index; the begin check
    // covers a text with no runs, where std::prev would be invalid.
    if (after == _runs.begin() || index >= CharacterCount()) {
        return plain;
    }
    return std::prev(after)->style;
}

bool RichText::IsVisibleCharacter(std::size_t index) const {
    const std::string_view c = Character(index);
    return !c.empty() && c != " " && c != "\t" && c != "\n" && c != "\r";
}

}  // namespace engine::text
