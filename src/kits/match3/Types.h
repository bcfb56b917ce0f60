/*
 * Ties each enumeration to its list of names, so that numbers and text convert both ways by
 * position. EnumNames gives the list, NameOf indexes it, and the two parsers search it and turn
 * the position found into the enumerator. This works because the enumerators count up from 0
 * without gaps, in the order of the lists in Types.cpp.
 */
#pragma once

// The kit's enumerations, with the numbers levels and messages store and the names the level
// text writes.

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace kit::match3 {

enum class CandyColor { Blue, Green, Orange, Purple, Red, Yellow };
enum class CandyType { BlueCandy, GreenCandy, OrangeCandy, PurpleCandy, RedCandy, YellowCandy, RandomCandy };
// A new value belongs at the end: one put in the middle renumbers those after it, which changes
// what stored numbers mean and breaks the run * 6 + color layout.
enum class SpecialCandyType {
    BlueCandyHorizontalStriped,
    GreenCandyHorizontalStriped,
    OrangeCandyHorizontalStriped,
    PurpleCandyHorizontalStriped,
    RedCandyHorizontalStriped,
    YellowCandyHorizontalStriped,
    BlueCandyVerticalStriped,
    GreenCandyVerticalStriped,
    OrangeCandyVerticalStriped,
    PurpleCandyVerticalStriped,
    RedCandyVerticalStriped,
    YellowCandyVerticalStriped,
    BlueCandyWrapped,
    GreenCandyWrapped,
    OrangeCandyWrapped,
    PurpleCandyWrapped,
    RedCandyWrapped,
    YellowCandyWrapped,
    ColorBomb
};
enum class ElementType { None, Honey, Ice, Syrup1, Syrup2 };
enum class SpecialBlockType { Marshmallow, Chocolate, Unbreakable };
enum class CollectableType { Cherry, Watermelon };
enum class LimitType { Moves, Time };
enum class AwardedSpecialCandyType { Striped, Wrapped };
enum class BoosterType { Lollipop, Bomb, Switch, ColorBomb };
enum class MatchType { Horizontal, Vertical, TShaped, LShaped };
enum class ComplimentType { Good, Super, Yummy };

// Equals the number of CandyColor values, and also the number of RandomCandy, the one CandyType
// without a color.
inline constexpr int kColorCount = 6;

// Names in number order.
template <class E>
std::span<const std::string_view> EnumNames();
// The general template has no body, so an enumeration needs its own specialization, declared here
// ahead of use and defined in Types.cpp, or the program does not link.
template <>
std::span<const std::string_view> EnumNames<CandyColor>();
template <>
std::span<const std::string_view> EnumNames<CandyType>();
template <>
std::span<const std::string_view> EnumNames<SpecialCandyType>();
template <>
std::span<const std::string_view> EnumNames<ElementType>();
template <>
std::span<const std::string_view> EnumNames<SpecialBlockType>();
template <>
std::span<const std::string_view> EnumNames<CollectableType>();
template <>
std::span<const std::string_view> EnumNames<LimitType>();
template <>
std::span<const std::string_view> EnumNames<AwardedSpecialCandyType>();
template <>
std::span<const std::string_view> EnumNames<BoosterType>();
template <>
std::span<const std::string_view> EnumNames<MatchType>();
template <>
std::span<const std::string_view> EnumNames<ComplimentType>();

template <class E>
std::string_view NameOf(E value) {
    auto names = EnumNames<E>();
    // A negative value turns into a huge index here, so one comparison catches it as well as
    // values past the end; both give an empty name.
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view{};
}

// The value with exactly that name.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    auto names = EnumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

// The value whose name matches without regard to ASCII case.
template <class E>
std::optional<E> ParseEnumIgnoreCase(std::string_view name) {
    auto names = EnumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string_view n = names[i];
        // Equal lengths are what let the loop below index both texts with k.
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < n.size() && same; ++k) {
            char a = n[k], b = name[k];
            // Folds just A to Z, whatever the locale: colorbomb finds ColorBomb, while bytes
            // outside ASCII must match exactly.
            if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
            same = a == b;
        }
        if (same) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace kit::match3
