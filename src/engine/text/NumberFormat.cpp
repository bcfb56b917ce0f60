/*
 * Turns integers, floating-point values and decimals into text by standard or custom format
 * strings, and fills composite patterns with such texts. A finite number is first reduced to a
 * Number (sign, decimal digits, scale), so rounding and layout work on digits instead of binary
 * values. FormatFloating answers NaN and infinities itself and decides how many digits a double or
 * float contributes; FormatNumber handles integers, decimals and the fixed formats of all kinds.
 * ParseStandard separates the letter formats from the patterns that go to FormatCustom. No state
 * is kept between calls.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine::text {

namespace {

// Integer enables "D" padding and the plain integer form; Float selects the seven-digit limits.
enum class Kind { Integer, Double, Float, Decimal };

constexpr int DoubleDigits = 15;
constexpr int FloatDigits = 7;
// The largest value two digits can express. The buffer in FromFloating is sized for it, so the two
// have to change together.
constexpr int MaxPrecision = 99;

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading zeros; no digits
// means zero.
struct Number {
    Kind kind = Kind::Integer;
    // Can be set while digits is empty, as for -0.0, so zero must be ruled out or the flag cleared
    // before a sign is printed.
    bool negative = false;
    std::string digits;
    // 1234.5 is "12345" with scale 4, and 0.05 is "5" with scale -1. A zero read from decimal text
    // keeps its fraction digits here: "0.00" has scale -2.
    int scale = 0;
};

// Rounds half away from zero to `pos` digits and drops trailing zeros.
void RoundNumber(Number& number, int pos) {
    // `pos` counts from the first stored digit, not from the decimal point, and may be zero or
    // negative. At 0 the first digit still decides, so 0.5 becomes 1; below 0 the result is zero.
    std::string& d = number.digits;
    int i = 0;
    const int n = static_cast<int>(d.size());
    while (i < pos && i < n) {
        ++i;
    }
    if (i == pos && i < n && d[static_cast<std::size_t>(i)] >= '5') {
        // Nines carry to the left: 9.996 kept to 3 digits ("9996", scale 1) uses up all three
        // nines and ends as "1" with scale 2, that is 10.
        while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '9') {
            --i;
        }
        if (i > 0) {
            ++d[static_cast<std::size_t>(i - 1)];
        } else {
            ++number.scale;
            d.assign(1, '1');
            i = 1;
        }
    } else {
        // Zeros go even when nothing was cut: 1500 becomes "15" with scale 4. Writers therefore
        // have to supply '0' for places past the stored digits.
        while (i > 0 && d[static_cast<std::size_t>(i - 1)] == '0') {
            --i;
        }
    }
    d.resize(static_cast<std::size_t>(std::max(i, 0)));
    // Clearing the sign keeps -0.001 in "F2" from printing as "-0.00"; clearing the scale also
    // drops the one a decimal zero carries.
    if (d.empty()) {
        number.scale = 0;
        number.negative = false;
    }
}

void StripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
}

// Splits "d.ddde+XX" (as printf and to_chars write it) into digits and scale.
void ReadScientific(std::string_view text, Number& number) {
    const auto e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    int exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        // std::from_chars accepts a minus but no leading plus, so "+03" would otherwise leave the
        // exponent at 0.
        if (!exp.empty() && exp[0] == '+') {
            exp.remove_prefix(1);
        }
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    }
    // Taking digits only makes the separator irrelevant, which matters because snprintf uses the
    // decimal point of the current C locale.
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') {
            number.digits.push_back(c);
        }
    }
    // The text has one digit before the point and Number has none, hence the extra one: "1.5e+03"
    // gives "15" with scale 4.
    number.scale = exponent + 1;
    StripTrailingZeros(number.digits);
    if (number.digits.empty() || number.digits == "0") {
        number.digits.clear();
        number.scale = 0;
    }
}

// Cannot clash with a real request, because the other digit counts passed to FromFloating are at
// least 1.
constexpr int Shortest = 0;

// The value through `precision` significant digits, correctly rounded; with Shortest, the
// fewest digits that read back as the same double (or float, for a float).
Number FromFloating(double value, Kind kind, int precision) {
    Number number;
    number.kind = kind;
    number.negative = std::signbit(value);
    if (value == 0.0) {
        return number;
    }
    char buffer[160];  // room for 99 digits and the exponent
    std::size_t length = 0;
    if (precision == Shortest) {
        // The cast back to float matters: 0.1f widened to double needs many more digits to read
        // back, while as a float it is just "1e-01".
        const auto result =
            kind == Kind::Float
                ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(std::fabs(value)),
                                std::chars_format::scientific)
                : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
        length = static_cast<std::size_t>(result.ptr - buffer);
    } else {
        // The precision of %e counts digits after the point, so it is one less than the
        // significant digits wanted.
        const int written = std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
        // snprintf returns a negative value on error and the untruncated length otherwise, so the
        // result is bounded at both ends. An error leaves empty text, which reads as zero.
        length = std::min(static_cast<std::size_t>(std::max(written, 0)), sizeof buffer - 1);
    }
    ReadScientific(std::string_view(buffer, length), number);
    return number;
}

// Trailing zeros stay in the digits. Zero never gets the sign, which FormatInteger relies on.
Number FromUnsigned(std::uint64_t magnitude, bool negative) {
    Number number;
    number.kind = Kind::Integer;
    if (magnitude != 0) {
        number.digits = std::to_string(magnitude);
        number.scale = static_cast<int>(number.digits.size());
        number.negative = negative;
    }
    return number;
}

// A point needs digits on both sides, so ".5" and "5." give nullopt, as do blanks and exponents.
// Trailing zeros are kept because they carry the decimal's scale.
std::optional<Number> FromDecimalText(std::string_view text) {
    Number number;
    number.kind = Kind::Decimal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.negative = text[i] == '-';
        ++i;
    }
    std::string all;
    int integerDigits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            all.push_back(c);
            (point ? fractionDigits : integerDigits) += 1;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (integerDigits == 0 || (point && fractionDigits == 0)) {
        return std::nullopt;
    }
    const auto firstNonZero = all.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        // Zero keeps its scale as a negative scale so that "0.00" prints as "0.00".
        number.negative = false;
        number.scale = -fractionDigits;
        return number;
    }
    number.digits = all.substr(firstNonZero);
    // Each leading zero dropped lowers the scale: "0.050" joins to "0050", two zeros go, and "50"
    // with scale 1 - 2 = -1 is 0.050 again.
    number.scale = integerDigits - static_cast<int>(firstNonZero);
    return number;
}

// Writes `count` integer places, with zeros once the digits run out. `next` is shared with the
// caller, who continues with the fraction from there. A comma follows when a multiple of three
// places remains: with 7 places, after the first and the fourth.
void AppendDigitsGrouped(std::string& out, const std::string& digits, std::size_t& next, int count, bool groups) {
    for (int left = count; left > 0; --left) {
        out.push_back(next < digits.size() ? digits[next++] : '0');
        if (groups && left > 1 && (left - 1) % 3 == 0) {
            out.push_back(',');
        }
    }
}

std::string FormatFixed(Number number, int decimals, bool groups) {
    // Integer places plus decimals is the number of digits to keep; for 0.05 in "F2" that is -1 +
    // 2 = 1.
    RoundNumber(number, number.scale + decimals);
    std::string out;
    if (number.negative) {
        out.push_back('-');
    }
    std::size_t next = 0;
    // Read after rounding, which can add a place: 9.996 in "F2" now has scale 2 and prints
    // "10.00".
    int digPos = number.scale;
    if (digPos > 0) {
        AppendDigitsGrouped(out, number.digits, next, digPos, groups);
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        // Zeros between the point and the first digit are not stored: 0.05 has scale -1 and gets
        // one here.
        if (digPos < 0) {
            const int zeros = std::min(-digPos, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            out.push_back(next < number.digits.size() ? number.digits[next++] : '0');
        }
    }
    return out;
}

// Lays out the digits as given; rounding is left to the caller. `maxDigits` is the largest scale
// still written without an exponent.
std::string FormatGeneral(const Number& number, int maxDigits, char expChar, bool suppressScientific) {
    std::string out;
    if (number.negative && !number.digits.empty()) {
        out.push_back('-');
    }
    int digPos = number.scale;
    bool scientific = false;
    // With a limit of 15, 1E+15 has scale 16 and takes the exponent form, as does 0.00001 with
    // scale -4; 0.0001 with scale -3 stays plain.
    if (!suppressScientific && !number.digits.empty() && (digPos > maxDigits || digPos < -3)) {
        digPos = 1;
        scientific = true;
    }
    std::size_t next = 0;
    const std::string& d = number.digits;
    if (digPos > 0) {
        do {
            out.push_back(next < d.size() ? d[next++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    // The second test serves a decimal zero, which has no digits but a negative scale: -2 writes
    // "0" and then ".00".
    if (next < d.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) {
            out.push_back('0');
        }
        out.append(d, next);
    }
    if (scientific) {
        const int exponent = number.scale - 1;
        out.push_back(expChar);
        out.push_back(exponent < 0 ? '-' : '+');
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) {
            e.insert(0, 2 - e.size(), '0');
        }
        out += e;
    }
    return out;
}

// The sign does not count towards `minDigits`: -42 with 5 gives "-00042". A negative `minDigits`,
// meaning no precision was given, adds nothing.
std::string FormatInteger(const Number& number, int minDigits) {
    std::string out;
    if (number.negative) {
        out.push_back('-');
    }
    const std::string digits = number.digits.empty() ? "0" : number.digits;
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out += digits;
    return out;
}

// Finds the start of section 1 (negative) or 2 (zero) of a custom pattern; 0 when it has none.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t src = 0;
    while (src < format.size()) {
        const char ch = format[src++];
        // Quoted and escaped semicolons are text and must not end a section. An unclosed quote
        // runs to the end of the pattern.
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {}
        } else if (ch == '\\') {
            if (src < format.size()) {
                ++src;
            }
        } else if (ch == ';') {
            if (--section != 0) {
                continue;
            }
            // An empty section counts as absent, so "0;;zero" sends negatives to the first one. In
            // "0;(0);zero" section 1 starts at 2 and section 2 at 6.
            if (src < format.size() && format[src] != ';') {
                return src;
            }
            return 0;
        }
    }
    return 0;
}

// The first pass counts digit places and finds the point, scaling and grouping; the number is then
// rounded to fit, and the second pass writes the pattern. Both passes must step over quotes and
// escapes alike, or the places counted and the places filled would differ.
std::string FormatCustom(Number number, std::string_view format) {
    constexpr int None = 0x7FFFFFFF;
    std::size_t section = FindSection(format, number.digits.empty() ? 2 : (number.negative ? 1 : 0));
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = None;
    int lastDigit = 0;
    bool thousandSeps = false;
    // Repeats only when rounding leaves zero and zeros belong to another section. The digits are
    // empty by then, so the scaling is not applied twice and the loop ends.
    for (bool scanAgain = true; scanAgain;) {
        scanAgain = false;
        digitCount = 0;
        decimalPos = -1;
        firstDigit = None;
        lastDigit = 0;
        int scaleAdjust = 0;
        int thousandPos = -1;
        int thousandCount = 0;
        thousandSeps = false;
        for (std::size_t src = section; src < format.size() && format[src] != ';';) {
            const char ch = format[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    // firstDigit is the number of places before the first '0', lastDigit the
                    // number up to and including the last one, both counted from the left for now.
                    if (firstDigit == None) {
                        firstDigit = digitCount;
                    }
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) {
                        decimalPos = digitCount;
                    }
                    break;
                case ',':
                    // Commas before the first digit place or after the point have no effect.
                    // Commas at the same place are counted together; one that later digit places
                    // leave behind means grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {}
                    break;
                case '\\':
                    if (src < format.size()) {
                        ++src;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            // Commas right before the point divide: 1234567 with "0," goes from scale 7 to 4 and
            // prints "1235".
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // Keeps the integer digits plus one for each fraction place: 0.256 with "0.0%" has
            // scale 2 by now, so 2 + 2 - 1 = 3 digits stay, giving "25.6%".
            RoundNumber(number, number.scale + digitCount - decimalPos);
            if (number.digits.empty()) {
                // -0.001 with "0.00;(0.00);zero" loses its digits here and moves to the third
                // section, whose places have to be counted afresh.
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    scanAgain = true;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
    }

    // Both become relative to the point: the integer places from the first '0' on, and minus the
    // fraction places up to the last '0'. "#,##0.00#" gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // The place about to be written: 1 is the units, 0 the first decimal, and it falls by one with
    // each digit place.
    int digPos = std::max(number.scale, decimalPos);
    // Positive when the number has more integer digits than the pattern has places, negative when
    // places are left over: 5 in "000" gives -2.
    int adjust = number.scale - decimalPos;

    // Positions (counted from the decimal point leftwards) after which a separator goes.
    std::vector<int> separators;
    if (thousandSeps) {
        // This equals number.scale, so commas follow the digits really printed: 12 gets none from
        // "#,##0" but becomes "0,012" with "0,000", where firstDigit is 4.
        const int totalDigits = digPos + std::min(adjust, 0);
        const int numDigits = std::max(firstDigit, totalDigits);
        for (int at = 3; at < numDigits; at += 3) {
            separators.push_back(at);
        }
    }
    auto maybeSeparator = [&](std::string& out) {
        // The leftmost separator is at the back and is removed once written. For 1234 it is 3, and
        // the comma follows the digit at place 4.
        if (!separators.empty() && digPos > 1 && digPos == separators.back() + 1) {
            out.push_back(',');
            separators.pop_back();
        }
    };

    std::string out;
    // A separate negative section brings its own sign or brackets, so the minus is added only with
    // the first section.
    if (number.negative && section == 0 && !number.digits.empty()) {
        out.push_back('-');
    }
    const std::string& d = number.digits;
    std::size_t next = 0;
    bool decimalWritten = false;
    for (std::size_t src = section; src < format.size() && format[src] != ';';) {
        const char ch = format[src++];
        // The surplus comes out before the first place, so 1234567 with "### ###" gives "1234
        // 567".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The number has more integer digits than the pattern has places: write them all.
            while (adjust > 0) {
                out.push_back(next < d.size() ? d[next++] : '0');
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = 0;
                if (adjust < 0) {
                    ++adjust;
                    // Places left over print '0' only from the pattern's first '0' on. Fraction
                    // places always qualify, since digPos is 0 or less there: 0.05 in "#.##" gives
                    // ".05".
                    c = digPos <= firstDigit ? '0' : 0;
                } else {
                    // Once the digits run out, zeros continue up to the last '0' of the pattern.
                    // Integer places always get one, which restores the zeros that rounding
                    // trimmed.
                    c = next < d.size() ? d[next++] : (digPos > lastDigit ? '0' : 0);
                }
                if (c != 0) {
                    out.push_back(c);
                    maybeSeparator(out);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) {
                    break;
                }
                // The point is dropped when no fraction digit will follow: 5 gives "5" in "0.##"
                // but "5.0" in "0.0#".
                if (lastDigit < 0 || (decimalPos < digitCount && next < d.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case '%':
                out.push_back('%');
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) {
                    out.push_back(format[src++]);
                }
                if (src < format.size()) {
                    ++src;
                }
                break;
            case '\\':
                if (src < format.size()) {
                    out.push_back(format[src++]);
                }
                break;
            default:
                out.push_back(ch);
                break;
        }
    }
    return out;
}

struct Standard {
    char letter = 0;
    int precision = -1;  // -1: not given
};

// A standard format is one letter and at most two digits; anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty()) {
        return Standard{'G', -1};
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 3) {
        return std::nullopt;
    }
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char digit : format.substr(1)) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            precision = precision * 10 + (digit - '0');
        }
    }
    switch (c) {
        case 'G':
        case 'g':
        case 'F':
        case 'f':
        case 'N':
        case 'n':
        case 'D':
        case 'd':
        case 'R':
        case 'r':
            return Standard{c, std::min(precision, MaxPrecision)};
        // Other letters make a custom pattern and are copied as text, so 7 with "X2" prints "X2".
        default:
            return std::nullopt;
    }
}

// The digits a fixed or custom format starts from.
Number ForFixedFormats(double value, Kind kind) {
    // The digit limit holds for integer places too: 12345678.0f in "F0" prints "12345680".
    return FromFloating(value, kind, kind == Kind::Float ? FloatDigits : DoubleDigits);
}

std::string FormatGeneralFloating(double value, Kind kind, const Standard& standard) {
    const char expChar = (standard.letter == 'g' || standard.letter == 'r') ? 'e' : 'E';
    const bool roundTrip = standard.letter == 'R' || standard.letter == 'r';
    // The round-trip letters ignore a precision, and "G0" acts like plain "G".
    const int digits =
        roundTrip ? Shortest
                  : (standard.precision > 0 ? standard.precision : (kind == Kind::Float ? FloatDigits : Shortest));
    if (digits != Shortest) {
        Number number = FromFloating(value, kind, digits);
        RoundNumber(number, digits);
        // The requested count is also the exponent limit: 1234.0 in "G3" has scale 4 and prints
        // "1.23E+03".
        return FormatGeneral(number, digits, expChar, false);
    }
    Number number = FromFloating(value, kind, Shortest);
    // Without this minimum, 100000.0 with its single digit and scale 6 would print as "1E+05".
    const int floor = kind == Kind::Float ? FloatDigits : DoubleDigits;
    return FormatGeneral(number, std::max(static_cast<int>(number.digits.size()), floor), expChar, false);
}

// Declared ahead because FormatFloating hands its fixed formats to it.
std::string FormatNumber(const Number& number, std::string_view format);

std::string FormatFloating(double value, Kind kind, std::string_view format) {
    // These values have no digits to lay out, so they are answered first and the format is
    // ignored.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    const auto standard = ParseStandard(format);
    if (!standard) {
        return FormatCustom(ForFixedFormats(value, kind), format);
    }
    switch (standard->letter) {
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            return FormatNumber(ForFixedFormats(value, kind), format);
        case 'D':
        case 'd':
            // Whole-number digits make no sense for a fraction: show the general form.
            return FormatGeneralFloating(value, kind, Standard{'G', -1});
        default:
            return FormatGeneralFloating(value, kind, *standard);
    }
}

// Integers and decimals, and the fixed formats of every kind.
std::string FormatNumber(const Number& number, std::string_view format) {
    const auto standard = ParseStandard(format);
    if (!standard) {
        return FormatCustom(number, format);
    }
    const int precision = standard->precision;
    switch (standard->letter) {
        case 'F':
        case 'f':
            return FormatFixed(number, precision < 0 ? 2 : precision, false);
        case 'N':
        case 'n':
            return FormatFixed(number, precision < 0 ? 2 : precision, true);
        case 'D':
        case 'd':
            if (number.kind == Kind::Integer) {
                return FormatInteger(number, precision);
            }
            break;
        default:
            break;
    }
    const char expChar = (standard->letter == 'g' || standard->letter == 'r') ? 'e' : 'E';
    // A precision can bring integers to exponent form too: 1234 in "G2" keeps "12" with scale 4
    // and prints "1.2E+03".
    if (precision > 0 && standard->letter != 'R' && standard->letter != 'r') {
        Number rounded = number;
        RoundNumber(rounded, precision);
        return FormatGeneral(rounded, precision, expChar, false);
    }
    if (number.kind == Kind::Integer) {
        return FormatInteger(number, 0);
    }
    // A decimal prints every digit it holds, trailing zeros included, never in exponent form.
    Number shown = number;
    if (shown.digits.empty()) {
        shown.negative = false;
    }
    // Suppressing the exponent form means the limit of 0 is never compared.
    return FormatGeneral(shown, 0, expChar, true);
}

}  // namespace

std::string NumberFormat::FormatSigned(std::int64_t value, std::string_view format) {
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude of
    // 9223372036854775808 does not fit the signed type.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatNumber(FromUnsigned(magnitude, value < 0), format);
}

std::string NumberFormat::FormatUnsigned(std::uint64_t value, std::string_view format) {
    return FormatNumber(FromUnsigned(value, false), format);
}

std::string NumberFormat::ToString(double value, std::string_view format) {
    return FormatFloating(value, Kind::Double, format);
}

std::string NumberFormat::ToString(float value, std::string_view format) {
    // Widening to double is exact; Kind::Float keeps the float's own digit limits.
    return FormatFloating(static_cast<double>(value), Kind::Float, format);
}

std::string NumberFormat::ToString(const Decimal& value, std::string_view format) {
    const std::string text = value.ToString();
    const auto number = FromDecimalText(text);
    // Text that FromDecimalText rejects is returned as it is, without the format.
    return number ? FormatNumber(*number, format) : text;
}

std::optional<std::string> NumberFormat::FormatDecimalText(std::string_view decimalText, std::string_view format) {
    const auto number = FromDecimalText(decimalText);
    if (!number) {
        return std::nullopt;
    }
    return FormatNumber(*number, format);
}

// Bools and texts ignore the format; alignment is applied later by ComposeArgs.
std::string FormatArg::ToString(std::string_view format) const {
    return std::visit(
        [format](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::is_same_v<T, const Decimal*>) {
                return NumberFormat::ToString(*value, format);
            } else {
                return NumberFormat::ToString(value, format);
            }
        },
        _value);
}

// Goes through the pattern once. Inserted texts are not scanned again, so braces inside an
// argument stay as they are.
std::string NumberFormat::ComposeArgs(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            out.push_back('}');
            // A single '}' outside an item is copied like ordinary text.
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        const std::size_t close = pattern.find('}', i);
        // An item without a closing brace ends the scan, and the rest is copied as written.
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view item = pattern.substr(i + 1, close - i - 1);
        const std::string_view verbatim = pattern.substr(i, close - i + 1);
        // Advanced before validation, so the scan resumes after the item whether it is replaced or
        // kept.
        i = close + 1;

        const std::size_t colon = item.find(':');
        // The first colon splits the item and a comma counts only before it, so "{0:#,##0}" has a
        // format but no alignment.
        const std::string_view head = item.substr(0, colon);
        const std::string_view itemFormat =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        auto trim = [](std::string_view s) {
            while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
            while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
            return s;
        };
        const std::string_view indexText = trim(head.substr(0, comma));
        std::size_t index = 0;
        const auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The number has to fill the whole trimmed text, so "{0x}" is malformed, and "{-1}" fails
        // because the index is unsigned.
        bool valid = !indexText.empty() && parsed.ec == std::errc{} &&
                     parsed.ptr == indexText.data() + indexText.size() && index < args.size();
        long alignment = 0;
        if (valid && comma != std::string_view::npos) {
            const std::string_view alignText = trim(head.substr(comma + 1));
            const auto a = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
            // A width above 1000 makes the item malformed, so "{0,2000}" stays in the output.
            valid = !alignText.empty() && a.ec == std::errc{} && a.ptr == alignText.data() + alignText.size() &&
                    std::labs(alignment) <= 1000;
        }
        if (!valid) {
            out.append(verbatim);
            continue;
        }
        std::string text = (args.begin() + index)->ToString(itemFormat);
        const std::size_t width = static_cast<std::size_t>(std::labs(alignment));
        // Width counts chars, not visible characters, and longer text is never cut. "{0,8:F2}"
        // with 3.14159 puts four spaces before "3.14"; a width of -8 puts them after it.
        if (text.size() < width) {
            const std::string pad(width - text.size(), ' ');
            text = alignment > 0 ? pad + text : text + pad;
        }
        out += text;
    }
    return out;
}

}  // namespace engine::text
