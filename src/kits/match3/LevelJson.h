#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kits/match3/Level.h"

namespace kit::match3 {

// The level record's text form, shared by the level files and the board texts: indented JSON,
// members in record order, enumerations by name, entries of a kind other than the plain cell
// tagged "$type" with the kind's full name. Writing a record read from such a text gives that text
// back byte for byte, and the text never holds "*" (board states use it as their separator).
class LevelJson {
public:
    static constexpr std::string_view kTypePrefix = "Mellowfin.Game.Common.";
    // Larger texts are refused before they are parsed.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    static std::string Write(const Level& level);
    // None, with the reason in *error, for a text that is not a whole, valid level: too long, not
    // JSON, a member missing or of the wrong kind, an unknown "$type" or enumeration name, a size
    // out of range or a tile count other than width x height.
    static std::optional<Level> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace kit::match3
