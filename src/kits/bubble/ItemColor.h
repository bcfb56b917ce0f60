#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kit::bubble {

// The ball colours. The value is also the colour's item-kind index: index 0 is no ball, and the
// board texts and board sums of the two-player mode count in these indices, so the order is fixed.
enum class ItemColor : int {
    None = 0,
    BLUE = 1,
    GREEN = 2,
    RED = 3,
    VIOLET = 4,
    YELLOW = 5,
    ORANGE = 6,
    random = 7,  // a level cell or start ball whose colour is drawn
    Unbreakable = 8,
};

inline constexpr int kItemKindCount = 9;  // index 0 (no ball) included

// The colours a random draw picks from, keyed 0 to n - 1; the same on every device.
inline constexpr std::array<ItemColor, 6> kColorTable{ItemColor::BLUE,   ItemColor::GREEN,  ItemColor::RED,
                                                      ItemColor::VIOLET, ItemColor::YELLOW, ItemColor::ORANGE};

// The name as it travels: "BLUE" ... "ORANGE", "random", "Unbreakable"; "" for None.
std::string_view ColorName(ItemColor color);
// A colour from its name or from its number as text ("3"); none for anything else.
std::optional<ItemColor> ParseColor(std::string_view text);

constexpr int KindIndex(ItemColor color) { return static_cast<int>(color); }
// None for an index that names no kind.
constexpr ItemColor KindColor(int index) {
    return index > 0 && index < kItemKindCount ? static_cast<ItemColor>(index) : ItemColor::None;
}
// A colour a ball may have on the grid: the six plain ones and Unbreakable.
constexpr bool IsBallColor(ItemColor color) {
    return color != ItemColor::None && color != ItemColor::random && KindIndex(color) < kItemKindCount;
}

}  // namespace kit::bubble
