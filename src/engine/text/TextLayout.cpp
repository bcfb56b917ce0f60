/*
 * Places the characters of a RichText on a grid of equal cells and finds the character or link
 * under a point. The constructor first splits the character indices into lines and then turns each
 * line into boxes, because alignment needs the finished line. Boxes are stored by character index,
 * so a hit is directly an index for StyleAt.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::text {

TextLayout::TextLayout(const RichText& text, const TextLayoutSettings& settings) {
    const std::size_t count = text.CharacterCount();
    const float cell = std::max(settings.cellWidth, 0.0f);
    const bool wraps = settings.width > 0.0f && cell > 0.0f;
    // At least one column, so that each wrapped line takes a character; the small addend keeps a
    // quotient just under a whole number from losing a column.
    const std::size_t columns =
        wraps ? std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(settings.width / cell + 1e-4f)))
              : std::numeric_limits<std::size_t>::max();

    // Lines as lists of character indices; a character's column is its place in its line.
    std::vector<std::vector<std::size_t>> lines(1);
    std::size_t wordStart = 0;  // place in the current line where the last word began
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view c = text.Character(i);
        auto& line = lines.back();
        if (c == "\n") {
            line.push_back(i);
            lines.emplace_back();
            wordStart = 0;
            continue;
        }
        if (c == " " || c == "\t") {
            line.push_back(i);
            wordStart = line.size();
            continue;
        }
        if (line.size() >= columns) {
            std::vector<std::size_t> next;
            // The letters since wordStart move down with the new one: with five columns, "ab cdef"
            // is full after d, so cd moves and e joins it. At wordStart 0 the word fills the line
            // and is cut; at line.size() a new word begins and nothing moves. The push below may
            // reallocate, so line must not be used after it.
            if (wordStart > 0 && wordStart < line.size()) {
                next.assign(line.begin() + static_cast<std::ptrdiff_t>(wordStart), line.end());
                line.resize(wordStart);
            }
            lines.push_back(std::move(next));
            wordStart = 0;
        }
        lines.back().push_back(i);
    }

    _boxes.resize(count);
    _lineCount = lines.size();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        // Trailing blanks do not count for alignment: with width 100 and cells of 10, "abc "
        // leaves room for 70, so center starts at 35.
        std::size_t drawn = line.size();
        while (drawn > 0 && !text.IsVisibleCharacter(line[drawn - 1])) {
            --drawn;
        }
        float offset = 0.0f;
        if (wraps && !line.empty()) {
            const auto align = text.StyleAt(line.front()).align.value_or(TextAlign::Left);
            const float room = std::max(settings.width - static_cast<float>(drawn) * cell, 0.0f);
            offset = align == TextAlign::Center ? room / 2.0f : (align == TextAlign::Right ? room : 0.0f);
        }
        for (std::size_t column = 0; column < line.size(); ++column) {
            const std::size_t index = line[column];
            auto& box = _boxes[index];
            box.x = offset + static_cast<float>(column) * cell;
            box.y = static_cast<float>(l) * settings.lineHeight;
            box.width = text.Character(index) == "\n" ? 0.0f : cell;
            box.height = settings.lineHeight;
            box.line = l;
        }
    }
}

int TextLayout::FindCharacter(Vec2 point) const {
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        if (_boxes[i].Contains(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int FindIntersectingCharacter(const RichText& text, Vec2 point, const TextLayoutSettings& settings) {
    return TextLayout(text, settings).FindCharacter(point);
}

int FindIntersectingLink(const RichText& text, Vec2 point, const TextLayoutSettings& settings) {
    const int character = FindIntersectingCharacter(text, point, settings);
    return character < 0 ? -1 : text.StyleAt(static_cast<std::size_t>(character)).link;
}

}  // namespace engine::text
