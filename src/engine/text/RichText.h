#pragma once

// Rich-text markup as labels carry it: <b>, <i>, <u>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=red> (and the other plain colour names), <size=N> (N, Npx, +N, -N, N%, Nem),
// <align="left"> (left, center, right, justified, flush), <link="id">...</link>. Tag names and
// values may be quoted with " or ' and names are matched without regard to case.
//
// Markup that is not understood stays visible as literal text, so a typo shows instead of
// silently eating characters: an unknown tag, a tag with a bad value, a closing tag with nothing
// open of its kind, and a '<' without a '>'. An opening tag that is never closed applies to the
// end of the text (a left-alignment tag is written that way). Closing tags close the latest open
// tag of their own kind, so <b><i>x</b>y</i> is bold x, italic x and y. Links do not nest: a
// <link> while one is open ends the open one there.
//
// Characters are counted as engine/Utf8.h reads the text; what is not valid UTF-8 is kept as it is,
// each replacement of that reading counting as one character.

#include "engine/Color32.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

enum class TextAlign { Left, Center, Right, Justified, Flush };

// A size tag's value; Resolve gives the font size for a label of the given base size.
struct SizeTag {
    enum class Unit { Pixels, Relative, Percent, Em };
    Unit unit = Unit::Pixels;
    float value = 0.0f;

    float Resolve(float baseSize) const;
    friend bool operator==(const SizeTag&, const SizeTag&) = default;
};

struct RichTextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color32> color;    // none: the label's own colour
    std::optional<SizeTag> size;     // none: the label's own size
    std::optional<TextAlign> align;  // none: the label's own alignment
    int link = -1;                   // index into Links(), -1 outside every link

    friend bool operator==(const RichTextStyle&, const RichTextStyle&) = default;
};

// Consecutive characters of one style.
struct RichTextRun {
    std::size_t firstCharacter = 0;
    std::size_t characterCount = 0;
    RichTextStyle style;
};

struct RichTextLink {
    std::string id;
    std::size_t firstCharacter = 0;
    std::size_t characterCount = 0;
    std::string text;  // the link's visible text
};

class RichText {
public:
    RichText() = default;
    static RichText Parse(std::string_view markup);

    const std::string& VisibleText() const { return _visible; }
    const std::vector<RichTextRun>& Runs() const { return _runs; }
    const std::vector<RichTextLink>& Links() const { return _links; }

    std::size_t CharacterCount() const { return _offsets.size(); }
    // The bytes of character i of the visible text; empty past the end.
    std::string_view Character(std::size_t index) const;
    const RichTextStyle& StyleAt(std::size_t index) const;
    // False for spaces, tabs and line breaks: they take room but draw nothing.
    bool IsVisibleCharacter(std::size_t index) const;

private:
    void Append(std::string_view character, const RichTextStyle& style);

    std::string _visible;
    std::vector<std::size_t> _offsets;  // byte offset of each character
    std::vector<RichTextRun> _runs;
    std::vector<RichTextLink> _links;
};

}  // namespace engine::text
