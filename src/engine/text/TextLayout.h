#pragma once

// A fixed glyph layout of our own: every character takes one cell of cellWidth by lineHeight.
// Coordinates are in the label's space with the origin at its top-left corner, x to the right
// and y downwards. Lines break at "\n" and, when width is set, before a word that would cross
// the width (a word longer than a line is cut); spaces at the end of a line hang past it.
// With a width, a line's alignment tag (the one in force at its first character) places it:
// center and right move it, the others leave it at the left edge.

#include "engine/Vec2.h"
#include "engine/text/RichText.h"

#include <cstddef>
#include <vector>

namespace engine::text {

struct TextLayoutSettings {
    float cellWidth = 10.0f;
    float lineHeight = 20.0f;
    float width = 0.0f;  // 0: one line per "\n", no wrapping
};

struct CharacterBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;  // 0 for a line break: it cannot be hit
    float height = 0.0f;
    std::size_t line = 0;

    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
};

class TextLayout {
public:
    TextLayout(const RichText& text, const TextLayoutSettings& settings);

    const std::vector<CharacterBox>& Boxes() const { return _boxes; }
    std::size_t LineCount() const { return _lineCount; }

    // The character whose cell holds the point, -1 for none.
    int FindCharacter(Vec2 point) const;

private:
    std::vector<CharacterBox> _boxes;
    std::size_t _lineCount = 0;
};

// The index of the link (into text.Links()) with a character under the point, -1 for none.
int FindIntersectingLink(const RichText& text, Vec2 point, const TextLayoutSettings& settings);
// The index of the character under the point, -1 for none.
int FindIntersectingCharacter(const RichText& text, Vec2 point, const TextLayoutSettings& settings);

}  // namespace engine::text
