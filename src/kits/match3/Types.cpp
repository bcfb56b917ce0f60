/*
 * Keeps the text names of the match-3 enumerations and returns each list through the EnumNames
 * specialization for its type. A name's position in its array is the number of its enumerator,
 * which is what NameOf, ParseEnum and ParseEnumIgnoreCase in the header rely on. An enumerator
 * added, moved or removed there therefore needs the same change here, in the same place.
 */
#include "kits/match3/Types.h"

namespace kit::match3 {

namespace {
// The size is written out, so a list shorter than its size still compiles and ends in empty names.
// Raise the size and add the name together.
constexpr std::array<std::string_view, 6> kCandyColors{"Blue", "Green", "Orange", "Purple", "Red", "Yellow"};
// The first six follow the order of kCandyColors, so a color's number is also that of its plain
// candy: Orange is 2 and so is OrangeCandy. RandomCandy, at 6, has no color.
constexpr std::array<std::string_view, 7> kCandyTypes{"BlueCandy", "GreenCandy",  "OrangeCandy", "PurpleCandy",
                                                      "RedCandy",  "YellowCandy", "RandomCandy"};
// Three runs of six in color order, then ColorBomb: the place is run * 6 + color.
// PurpleCandyVerticalStriped is in run 1 with color 3, so 1 * 6 + 3 = 9, and ColorBomb comes last
// at 18.
constexpr std::array<std::string_view, 19> kSpecialCandyTypes{"BlueCandyHorizontalStriped",
                                                              "GreenCandyHorizontalStriped",
                                                              "OrangeCandyHorizontalStriped",
                                                              "PurpleCandyHorizontalStriped",
                                                              "RedCandyHorizontalStriped",
                                                              "YellowCandyHorizontalStriped",
                                                              "BlueCandyVerticalStriped",
                                                              "GreenCandyVerticalStriped",
                                                              "OrangeCandyVerticalStriped",
                                                              "PurpleCandyVerticalStriped",
                                                              "RedCandyVerticalStriped",
                                                              "YellowCandyVerticalStriped",
                                                              "BlueCandyWrapped",
                                                              "GreenCandyWrapped",
                                                              "OrangeCandyWrapped",
                                                              "PurpleCandyWrapped",
                                                              "RedCandyWrapped",
                                                              "YellowCandyWrapped",
                                                              "ColorBomb"};
constexpr std::array<std::string_view, 5> kElementTypes{"None", "Honey", "Ice", "Syrup1", "Syrup2"};
constexpr std::array<std::string_view, 3> kBlockTypes{"Marshmallow", "Chocolate", "Unbreakable"};
constexpr std::array<std::string_view, 2> kCollectableTypes{"Cherry", "Watermelon"};
constexpr std::array<std::string_view, 2> kLimitTypes{"Moves", "Time"};
constexpr std::array<std::string_view, 2> kAwardedTypes{"Striped", "Wrapped"};
// ColorBomb is also a special candy name, number 18 there and 3 here, so the enumeration asked for
// decides what the text means.
constexpr std::array<std::string_view, 4> kBoosterTypes{"Lollipop", "Bomb", "Switch", "ColorBomb"};
constexpr std::array<std::string_view, 4> kMatchTypes{"Horizontal", "Vertical", "TShaped", "LShaped"};
constexpr std::array<std::string_view, 3> kComplimentTypes{"Good", "Super", "Yummy"};
}  // namespace

template <>
std::span<const std::string_view> EnumNames<CandyColor>() {
    // The span points into an array with static storage, so it and the names taken from it stay
    // valid for the whole run.
    return kCandyColors;
}
template <>
std::span<const std::string_view> EnumNames<CandyType>() {
    return kCandyTypes;
}
template <>
std::span<const std::string_view> EnumNames<SpecialCandyType>() {
    return kSpecialCandyTypes;
}
template <>
std::span<const std::string_view> EnumNames<ElementType>() {
    return kElementTypes;
}
template <>
std::span<const std::string_view> EnumNames<SpecialBlockType>() {
    return kBlockTypes;
}
template <>
std::span<const std::string_view> EnumNames<CollectableType>() {
    return kCollectableTypes;
}
template <>
std::span<const std::string_view> EnumNames<LimitType>() {
    return kLimitTypes;
}
template <>
std::span<const std::string_view> EnumNames<AwardedSpecialCandyType>() {
    return kAwardedTypes;
}
template <>
std::span<const std::string_view> EnumNames<BoosterType>() {
    return kBoosterTypes;
}
template <>
std::span<const std::string_view> EnumNames<MatchType>() {
    return kMatchTypes;
}
template <>
std::span<const std::string_view> EnumNames<ComplimentType>() {
    return kComplimentTypes;
}

}  // namespace kit::match3
