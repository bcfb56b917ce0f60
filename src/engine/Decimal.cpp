/*
 * Does exact decimal arithmetic on a 128-bit integer mantissa and a count of fraction digits.
 * Parsing and the operations that can change the size of the mantissa or the scale end in Make,
 * which refuses results outside the allowed range. Most of the work is done on unsigned
 * magnitudes, with the sign put back at the end, so rounding is symmetric around zero. The 32 bits
 * between the 96-bit limit and the 128-bit type are the headroom that intermediate steps rely on.
 */
#include "engine/Decimal.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

using Int = detail::DecimalMantissa;
__extension__ typedef unsigned __int128 UInt;

// 2^96 - 1: the largest mantissa magnitude.
constexpr UInt MaxMagnitude = (UInt(1) << 96) - 1;

// Callers pass at most 28, the largest scale; 10^38 is the last power that fits 128 bits.
constexpr UInt Pow10(int n) {
    UInt p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// Subtracting from an unsigned zero also gives the right magnitude for the most negative Int,
// where -value would overflow.
UInt Magnitude(Int value) { return value < 0 ? UInt(0) - UInt(value) : UInt(value); }

Int Signed(UInt magnitude, bool negative) { return negative ? -Int(magnitude) : Int(magnitude); }

// magnitude * 10^n, or false when that passes MaxMagnitude.
bool ScaleUp(UInt& magnitude, int n) {
    // The limit is tested before each multiplication, so the product never passes it. On false the
    // magnitude is left partly scaled and must be discarded.
    for (int i = 0; i < n; ++i) {
        if (magnitude > MaxMagnitude / 10) {
            return false;
        }
        magnitude *= 10;
    }
    return true;
}

// magnitude / 10^n, rounded half away from zero.
UInt ScaleDownRounded(UInt magnitude, int n) {
    if (n == 0) {
        return magnitude;
    }
    UInt divisor = Pow10(n);
    UInt quotient = magnitude / divisor;
    UInt remainder = magnitude % divisor;
    // Comparing twice the remainder with the divisor finds a half without fractions: 2345 by 10
    // gives 234 remainder 5, and 10 >= 10 rounds up to 235.
    if (remainder * 2 >= divisor) {
        ++quotient;
    }
    return quotient;
}

}  // namespace

std::optional<Decimal> Decimal::Make(Int mantissa, int scale) {
    // Reached by operations whose results may still be too large, so the range rule of the class
    // is enforced here.
    if (scale < 0 || scale > MaxScale || Magnitude(mantissa) > MaxMagnitude) {
        return std::nullopt;
    }
    Decimal d;
    d._mantissa = mantissa;
    d._scale = static_cast<std::uint8_t>(scale);
    return d;
}

std::optional<Decimal> Decimal::FromUnits(std::int64_t units, int scale) { return Make(units, scale); }

// Reads left to right and gathers integer and fraction digits into one magnitude while counting
// the fraction digits: "2.50" gives 250 and 2. A leading plus, blanks, ".5" and "5." are refused.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (!digit(i)) {
        return std::nullopt;
    }
    // JSON allows no leading zero before further integer digits.
    if (text[i] == '0' && digit(i + 1)) {
        return std::nullopt;
    }
    UInt magnitude = 0;
    bool tooLarge = false;
    auto take = [&](char c) {
        // The test is rearranged so that magnitude * 10 plus the digit cannot pass the limit.
        // Scanning goes on after an overflow, and the flag refuses the text at the end.
        if (magnitude > (MaxMagnitude - UInt(c - '0')) / 10) {
            tooLarge = true;
        } else {
            magnitude = magnitude * 10 + UInt(c - '0');
        }
    };
    while (digit(i)) {
        take(text[i++]);
    }
    long fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digit(i)) {
            return std::nullopt;
        }
        while (digit(i)) {
            take(text[i++]);
            ++fractionDigits;
        }
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (!digit(i)) {
            return std::nullopt;
        }
        while (digit(i)) {
            // Clamp: any exponent this large is out of range anyway.
            exponent = std::min(exponent * 10 + (text[i++] - '0'), 100000L);
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != text.size() || tooLarge) {
        return std::nullopt;
    }
    // "12.5e3" has 1 fraction digit and exponent 3, so scale is -2; the magnitude 125 is then
    // scaled up to 12500 and the scale becomes 0.
    long scale = fractionDigits - exponent;
    if (scale < 0) {
        // Zero needs no scaling, whatever its exponent. A non-zero magnitude outgrows the range
        // within 29 steps, so the cap of 200 changes no result and keeps the loop count small.
        if (magnitude != 0 && !ScaleUp(magnitude, static_cast<int>(std::min(-scale, 200L)))) {
            return std::nullopt;
        }
        scale = 0;
    }
    // Too many fraction digits are refused rather than rounded, even when they are trailing zeros.
    if (scale > MaxScale) {
        return std::nullopt;
    }
    return Make(Signed(magnitude, negative), static_cast<int>(scale));
}

std::string Decimal::ToString() const {
    UInt magnitude = Magnitude(_mantissa);
    std::string digits;
    // Digits come out lowest first and are reversed below; the do loop gives zero its one digit.
    do {
        digits.push_back(static_cast<char>('0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    // Pads until a digit stands before the point: mantissa 5 at scale 2 becomes "500", reversed
    // "005", then "0.05".
    while (digits.size() <= _scale) {
        digits.push_back('0');
    }
    std::reverse(digits.begin(), digits.end());
    if (_scale > 0) {
        digits.insert(digits.end() - _scale, '.');
    }
    if (_mantissa < 0) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

double Decimal::ToDouble() const {
    // strtod rounds the exact text correctly; dividing two doubles would round twice.
    std::string text = ToString();
    return std::strtod(text.c_str(), nullptr);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Different signs settle the order, so below this the two signs are equal and magnitudes
    // suffice; for negatives the magnitude order is reversed at the end.
    if (a.Sign() != b.Sign()) {
        return a.Sign() < b.Sign() ? -1 : 1;
    }
    UInt ma = Magnitude(a._mantissa);
    UInt mb = Magnitude(b._mantissa);
    int magnitudeOrder = 0;
    // Bring both to the larger scale; a magnitude that outgrows the range there is the larger.
    if (a._scale < b._scale) {
        magnitudeOrder = !ScaleUp(ma, b._scale - a._scale) ? 1 : (ma < mb ? -1 : (ma > mb ? 1 : 0));
    } else {
        magnitudeOrder = !ScaleUp(mb, a._scale - b._scale) ? -1 : (ma < mb ? -1 : (ma > mb ? 1 : 0));
    }
    return a.Sign() < 0 ? -magnitudeOrder : magnitudeOrder;
}

std::optional<Decimal> Decimal::Add(const Decimal& other) const {
    int scale = std::max(_scale, other._scale);
    UInt ma = Magnitude(_mantissa);
    UInt mb = Magnitude(other._mantissa);
    // Only the operand with the smaller scale changes: 1.5 + 0.25 becomes 150 + 25 at scale 2. If
    // aligning does not fit, the sum is refused instead of losing digits.
    if (!ScaleUp(ma, scale - _scale) || !ScaleUp(mb, scale - other._scale)) {
        return std::nullopt;
    }
    // Both magnitudes are below 2^96, so the signed sum cannot overflow 128 bits.
    return Make(Signed(ma, _mantissa < 0) + Signed(mb, other._mantissa < 0), scale);
}

std::optional<Decimal> Decimal::Subtract(const Decimal& other) const { return Add(other.Negate()); }

std::optional<Decimal> Decimal::Multiply(std::int64_t factor) const {
    Int product = 0;
    // This catches products beyond the 128-bit type; Make then catches those that fit it but pass
    // 96 bits.
    if (__builtin_mul_overflow(_mantissa, Int(factor), &product)) {
        return std::nullopt;
    }
    return Make(product, _scale);
}

std::optional<Decimal> Decimal::Divide(const Decimal& divisor, int resultScale) const {
    if (divisor._mantissa == 0 || resultScale < 0 || resultScale > MaxScale) {
        return std::nullopt;
    }
    bool negative = (_mantissa < 0) != (divisor._mantissa < 0);
    UInt dividend = Magnitude(_mantissa);
    UInt denominator = Magnitude(divisor._mantissa);
    // quotient = dividend / denominator * 10^shift, where both mantissas carry their own scales.
    int shift = resultScale - _scale + divisor._scale;
    // For 10 / 3 at scale 2, shift is 2: quotient 3 remainder 1, then 33 remainder 1, then 333
    // remainder 1. Twice 1 is below 3, so the result is 333 at scale 2.
    UInt quotient = dividend / denominator;
    UInt remainder = dividend % denominator;
    if (shift >= 0) {
        // Long division one digit at a time: remainder * 10 stays below 2^100.
        for (int i = 0; i < shift; ++i) {
            remainder *= 10;
            // Appending a digit to a quotient at this bound can still pass the limit by a few
            // units, as can rounding up, hence the check after the loop.
            if (quotient > MaxMagnitude / 10) {
                return std::nullopt;
            }
            quotient = quotient * 10 + remainder / denominator;
            remainder %= denominator;
        }
        if (remainder * 2 >= denominator) {
            ++quotient;
        }
    } else {
        // Rounding up is decided by the dropped digits alone: with an integral part u of the
        // dropped digits and a fraction below 1, u + f >= 10^k / 2 exactly when 2u >= 10^k.
        UInt drop = Pow10(-shift);
        // For 12.345 / 1 at scale 1, shift is -2: quotient 12345 drops 45 and leaves 123. Twice 45
        // is below 100, so the result is 12.3.
        UInt dropped = quotient % drop;
        quotient /= drop;
        if (dropped * 2 >= drop) {
            ++quotient;
        }
    }
    if (quotient > MaxMagnitude) {
        return std::nullopt;
    }
    return Make(Signed(quotient, negative), resultScale);
}

std::optional<Decimal> Decimal::Round(int scale) const {
    if (scale < 0 || scale > MaxScale) {
        return std::nullopt;
    }
    UInt magnitude = Magnitude(_mantissa);
    // Widening only appends zeros but can fail for lack of room; narrowing can round.
    if (scale >= _scale) {
        if (!ScaleUp(magnitude, scale - _scale)) {
            return std::nullopt;
        }
    } else {
        magnitude = ScaleDownRounded(magnitude, _scale - scale);
    }
    return Make(Signed(magnitude, _mantissa < 0), scale);
}

Decimal Decimal::Negate() const {
    Decimal d = *this;
    // The allowed range is symmetric, so flipping the sign cannot leave it and needs no Make.
    d._mantissa = -_mantissa;
    return d;
}

}  // namespace engine
