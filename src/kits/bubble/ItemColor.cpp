/*
 * Translates ball colours to and from their text form through one name table.
 */
#include "kits/bubble/ItemColor.h"

#include <charconv>

namespace kit::bubble {

namespace {
// A name's position must equal its ItemColor value, as both functions index by it.
constexpr std::array<std::string_view, kItemKindCount> kNames{"",       "BLUE",   "GREEN",  "RED",        "VIOLET",
                                                              "YELLOW", "ORANGE", "random", "Unbreakable"};
}

std::string_view ColorName(ItemColor color) {
    const int index = KindIndex(color);
    return index >= 0 && index < kItemKindCount ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

std::optional<ItemColor> ParseColor(std::string_view text) {
    // Starts at 1, so no text reads as None.
    for (int i = 1; i < kItemKindCount; ++i) {
        if (text == kNames[static_cast<std::size_t>(i)]) return static_cast<ItemColor>(i);
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number from 1 to 8: "3" gives RED, while "3x", "0" and "9" give
    // nothing.
    if (error == std::errc{} && end == text.data() + text.size() && !text.empty() && number >= 1 &&
        number < kItemKindCount) {
        return static_cast<ItemColor>(number);
    }
    return std::nullopt;
}

}  // namespace kit::bubble
