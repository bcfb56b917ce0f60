/*
 * Reads lines of space-separated kind numbers into rows of equal width, stopping at the first
 * error.
 */
#include "kits/bubble/LevelText.h"

#include <charconv>

#include "kits/bubble/ItemColor.h"

namespace kit::bubble {

LevelReadResult ReadLevelText(std::string_view text, int columns, int maxRows) {
    LevelReadResult result;
    auto fail = [&](std::string why) {
        result.ok = false;
        // Drops the rows read so far, so a failed result carries no partial map.
        result.map.rows.clear();
        result.error = std::move(why);
        return result;
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Steps past the newline, so one at the end of the text adds no row, while a blank line in
        // between becomes an empty row.
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (static_cast<int>(result.map.rows.size()) >= maxRows) {
            return fail("more than " + std::to_string(maxRows) + " rows");
        }
        std::vector<int> row;
        std::size_t pos = 0;
        while (pos < line.size()) {
            if (line[pos] == ' ') {
                ++pos;
                continue;
            }
            std::size_t stop = line.find(' ', pos);
            if (stop == std::string_view::npos) stop = line.size();
            const std::string_view token = line.substr(pos, stop - pos);
            pos = stop;
            int index = -1;
            const auto [ptr, error] = std::from_chars(token.data(), token.data() + token.size(), index);
            // The token must be a number to its last character: "3x" stops short and fails, as
            // does 9, beyond the last kind. A tab is no separator and fails too.
            if (error != std::errc{} || ptr != token.data() + token.size() || index < 0 || index >= kItemKindCount) {
                return fail("row " + std::to_string(result.map.rows.size()) + ": \"" +
                            std::string(token.substr(0, 16)) + "\" is no item kind");
            }
            if (static_cast<int>(row.size()) >= columns) {
                return fail("row " + std::to_string(result.map.rows.size()) + " has more than " +
                            std::to_string(columns) + " cells");
            }
            row.push_back(index);
        }
        // Short rows are filled with 0, no ball: with four columns, "1 2" becomes 1 2 0 0.
        row.resize(static_cast<std::size_t>(columns), 0);
        result.map.rows.push_back(std::move(row));
    }
    result.ok = true;
    return result;
}

}  // namespace kit::bubble
