#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
__extension__ typedef __int128 DecimalMantissa;
}

// An exact base-10 number that keeps its scale: 2.50 is held, compared and written as 2.50.
// Money travels and is computed in this type, never in a double.
//
// The value is mantissa / 10^scale with |mantissa| < 2^96 and 0 <= scale <= MaxScale. Every
// operation that could leave that range (or divide by zero) returns an empty optional instead.
class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    constexpr explicit Decimal(std::int64_t value) : _mantissa(value) {}

    // A JSON number text: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. The scale is the number
    // of fraction digits less the exponent, never below 0: "2.50" has scale 2, "1e3" is 1000
    // with scale 0, "1.5e-2" is 0.015 with scale 3.
    static std::optional<Decimal> Parse(std::string_view text);
    // units / 10^scale: FromUnits(250, 2) is 2.50.
    static std::optional<Decimal> FromUnits(std::int64_t units, int scale);

    int Scale() const { return _scale; }
    int Sign() const { return _mantissa > 0 ? 1 : (_mantissa < 0 ? -1 : 0); }

    // Invariant notation with exactly Scale() fraction digits: "2.50", "-0.05", "1000".
    std::string ToString() const;
    // For display and for callers that want a double; not exact.
    double ToDouble() const;

    // Sums keep the larger scale of the two (1.5 + 0.25 = 1.75, 2.50 + 1 = 3.50).
    std::optional<Decimal> Add(const Decimal& other) const;
    std::optional<Decimal> Subtract(const Decimal& other) const;
    // Keeps the scale: 2.50 * 3 = 7.50.
    std::optional<Decimal> Multiply(std::int64_t factor) const;
    // The quotient rounded half away from zero to resultScale (0 to MaxScale): 10 / 3 at scale 2 is
    // 3.33, -2 / 3 at scale 0 is -1. Empty when the divisor is zero.
    std::optional<Decimal> Divide(const Decimal& divisor, int resultScale) const;
    // Half away from zero to the given scale (0 to MaxScale): 2.345 -> 2.35, -2.345 -> -2.35;
    // a larger scale appends zeros (2.5 -> 2.500).
    std::optional<Decimal> Round(int scale) const;
    Decimal Negate() const;

    // Numeric comparison: 2.5 == 2.50 although their texts differ.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) {
        int c = Compare(a, b);
        return c < 0 ? std::weak_ordering::less
                     : (c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
    }

private:
    static int Compare(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> Make(detail::DecimalMantissa mantissa, int scale);

    detail::DecimalMantissa _mantissa = 0;
    std::uint8_t _scale = 0;
};

}  // namespace engine
