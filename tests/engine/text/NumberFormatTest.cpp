/*
 * Pins the text that NumberFormat produces for integers, doubles, floats, decimals and composed
 * messages. Most tests walk a table of value, format and expected text, and print the value and
 * format when a row fails, so a new rule is usually one more row. Formats come in two kinds: a
 * letter with up to two digits of precision, such as "N2", and custom patterns built from 0, #,
 * commas, quotes and sections split by semicolons. Compose applies the same formats to the
 * numbered items inside a sentence. The tests share no state and can run in any order.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using engine::text::NumberFormat;

namespace {

// One table row. The value type is a parameter so that each number type reaches its own formatting
// path without first being converted to another.
template <typename T>
struct Case {
    T value;
    const char* format;
    const char* expected;
};

// D pads the digits and leaves the sign out of the count, so -7 with "D3" gives "-007". A comma
// after the last digit placeholder divides by a thousand before rounding: 1234567 with "0,K"
// becomes 1234.567 and prints "1235K". Literal spaces survive even where # prints no digit, hence
// " 500". A negative section supplies its own sign, as in "(5)", but an empty one falls back to
// the first section with a minus. The smallest int64 is listed because its magnitude does not fit
// in an int64.
TEST(NumberFormatTest, Integers) {
    const std::vector<Case<std::int64_t>> cases = {
        {0, "", "0"},
        {-42, "", "-42"},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {7, "D2", "07"},
        {-7, "D3", "-007"},
        {123, "D2", "123"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N2", "-1,234,567.00"},
        {7, "F2", "7.00"},
        {7, "F", "7.00"},
        {1234, "G2", "1.2E+03"},
        {5, "00", "05"},
        {123, "00", "123"},
        {5, "0.00", "5.00"},
        {0, "#,##", ""},
        {0, "#,##0", "0"},
        {1234, "#,##", "1,234"},
        {999, "#,##0", "999"},
        {1234567, "#,##0", "1,234,567"},
        {1234, "### ###", "1 234"},
        {500, "### ###", " 500"},
        {1234567, "### ### ###", "1 234 567"},
        {0, "### ### ###", "  "},
        {0, "### ### ##0", "  0"},
        {1234567, "0,,", "1"},
        {1234567, "0,K", "1235K"},
        {5, "'#'0", "#5"},
        {5, "\\#0", "#5"},
        {5, "abc", "abc"},
        {-5, "abc", "-abc"},
        {5, "+0;(0);zero", "+5"},
        {-5, "+0;(0);zero", "(5)"},
        {0, "+0;(0);zero", "zero"},
        {-5, "0;;zero", "-5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
    // This value is above the int64 range, so a path through a signed type would print it as -1.
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // An unsigned char counts as a number here, whereas Compose prints a plain char such as 'x' as
    // a character.
    EXPECT_EQ(NumberFormat::ToString(static_cast<unsigned char>(200), "D4"), "0200");
}

// With no format, a double gets the fewest digits that read back as the same value, which is why
// 0.1 + 0.2 shows its 17 digits. Exponents begin at 1E+15 upwards and below 0.0001. D applies to
// integers only, so 7.5 with "D2" stays "7.5", and NaN and the infinities ignore the format. A
// lower-case g gives a lower-case e.
TEST(NumberFormatTest, DoublesGeneralFormIsShortestRoundTrip) {
    const std::vector<Case<double>> cases = {
        {0.0, "", "0"},
        {-0.0, "", "0"},
        {125.0, "", "125"},
        {-60.0, "", "-60"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {7.53, "", "7.53"},
        {123456789.0, "", "123456789"},
        {1e14, "", "100000000000000"},
        {1e15, "", "1E+15"},
        {1.5e300, "", "1.5E+300"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-2.5e-10, "", "-2.5E-10"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1234.5678, "G5", "1234.6"},
        {1234.5678, "G2", "1.2E+03"},
        {1e-5, "g", "1e-05"},
        {7.5, "D2", "7.5"},
        {std::nan(""), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "N2", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "0.00", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
}

// Rounding starts from the shortest decimal text, not from the binary value. 2.675 is stored
// slightly below 2.675, so rounding the stored value would give 2.67; the written digits give
// 2.68. The sign and the section are settled after rounding: -0.001 with "0.00" loses its minus,
// and with three sections it takes the zero section, "nil". A percent sign multiplies by 100
// first, so 0.256 prints as "25.6%".
TEST(NumberFormatTest, DoublesFixedAndCustomRoundHalfAwayFromZeroOnTheWrittenDigits) {
    const std::vector<Case<double>> cases = {
        {1234.5, "N2", "1,234.50"},
        {1234.5, "N0", "1,235"},
        {-1234.5, "N0", "-1,235"},
        {0.5, "N0", "1"},
        {1234567.891, "N2", "1,234,567.89"},
        {12.25, "F1", "12.3"},
        {12.35, "F1", "12.4"},
        {2.675, "F2", "2.68"},
        {1.005, "0.00", "1.01"},
        {7.53, "0.00", "7.53"},
        {7.5, "0.00", "7.50"},
        {2.345, "0.00", "2.35"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.004, "0.00", "0.00"},
        {0.005, "0.00", "0.01"},
        {-0.001, "0.00", "0.00"},
        {-0.001, "F2", "0.00"},
        {-0.005, "0.00", "-0.01"},
        {9.999, "0.00", "10.00"},
        {0.0, "0.0", "0.0"},
        {20.0, "##", "20"},
        {100.0, "##", "100"},
        {0.4, "##", ""},
        {1234.5, "#,##0.00", "1,234.50"},
        {1e21, "#,##0", "1,000,000,000,000,000,000,000"},
        {0.256, "0.0%", "25.6%"},
        {-0.001, "0.00;(0.00);nil", "nil"},
        {3.14159, "0.##", "3.14"},
        {3.1, "0.##", "3.1"},
        {3.0, "0.##", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
}

// The default form rounds to seven digits, so 16777216 becomes 1.677722E+07, while "R" keeps as
// many as the round trip needs: 0.33333334 against 0.3333333. A comma between placeholders turns
// on grouping by thousands wherever it stands, so "###,##" prints 12345.6 as "12,346".
TEST(NumberFormatTest, FloatsShowAtMostSevenSignificantDigits) {
    const std::vector<Case<float>> cases = {
        {1.0f / 3.0f, "", "0.3333333"},
        {0.1f, "", "0.1"},
        {7.53f, "", "7.53"},
        {1234567.0f, "", "1234567"},
        {16777216.0f, "", "1.677722E+07"},
        {1e-7f, "", "1E-07"},
        {0.1f, "R", "0.1"},
        {1.0f / 3.0f, "R", "0.33333334"},
        {7.53f, "0.00", "7.53"},
        {12.25f, "F1", "12.3"},
        // 1 win of 1000 matches, 3 of 9: a grouped whole number, no digit below 0.5
        {0.1f, "###,##", ""},
        {100.0f * 3.0f / 9.0f, "###,##", "33"},
        {12345.6f, "###,##", "12,346"},
        {40.0f, "##", "40"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberFormat::ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
}

// Decimals are formatted from their text, so trailing zeros and digits beyond the precision of a
// double survive. Leading zeros go, as does the minus of a zero.
TEST(NumberFormatTest, DecimalsKeepTheirScale) {
    const std::vector<Case<const char*>> cases = {
        {"2.50", "", "2.50"},
        {"0.00", "", "0.00"},
        {"-0.00", "", "0.00"},
        {"-0.05", "", "-0.05"},
        {"100", "", "100"},
        {"007.10", "", "7.10"},
        {"12345678901234567890123.5", "", "12345678901234567890123.5"},
        {"-1234.565", "N2", "-1,234.57"},
        {"100", "F2", "100.00"},
        {"2.345", "0.00", "2.35"},
        {"1234.5", "#,##0.00", "1,234.50"},
        {"2.50", "#.##", "2.5"},
        {"2.5", "D2", "2.5"},
    };
    for (const auto& c : cases) {
        // Comparing whole optionals makes a rejected text fail its row instead of dereferencing an
        // empty result.
        EXPECT_EQ(NumberFormat::FormatDecimalText(c.value, c.format), std::optional<std::string>(c.expected))
            << c.value << " " << c.format;
    }
    const auto money = engine::Decimal::Parse("-1234.565");
    ASSERT_TRUE(money.has_value());
    EXPECT_EQ(NumberFormat::ToString(*money), "-1234.565");
    EXPECT_EQ(NumberFormat::ToString(*money, "N2"), "-1,234.57");
    // FromUnits takes a whole count and a scale: 250 at scale 2 is 2.50.
    EXPECT_EQ(NumberFormat::ToString(*engine::Decimal::FromUnits(250, 2)), "2.50");
    EXPECT_EQ(NumberFormat::Compose("Available: ${0:0.00} of ${1}", *engine::Decimal::FromUnits(5, 0),
                                    *engine::Decimal::FromUnits(1050, 2)),
              "Available: $5.00 of $10.50");

    // Digits are required on both sides of a point, and exponents, spaces and a second sign are
    // refused. The result is then empty, not a partial number.
    for (const char* bad : {"", "-", "1.", ".5", "1.2.3", "--1", "1e3", "12a", " 1"}) {
        EXPECT_FALSE(NumberFormat::FormatDecimalText(bad).has_value()) << bad;
    }
}

TEST(NumberFormatTest, OddFormatsNeverFail) {
    // Precision beyond two digits is no standard format: the text is a custom pattern.
    EXPECT_EQ(NumberFormat::ToString(5, "F100"), "F105");
    // One digit, the point and 99 decimals make 101 characters.
    EXPECT_EQ(NumberFormat::ToString(1.5, "F99").size(), 101u);
    // A precision beyond the shortest form exposes the exact binary value instead of padding with
    // zeros.
    EXPECT_EQ(NumberFormat::ToString(0.1, "G99"), "0.1000000000000000055511151231257827021181583404541015625");
    const std::string big = NumberFormat::ToString(-1e300, "G99");
    EXPECT_EQ(big.substr(0, 21), "-1.000000000000000052");
    EXPECT_EQ(big.substr(big.size() - 5), "E+300");
    // The largest double is about 1.8E+308, which takes 309 digits when written out in full.
    EXPECT_EQ(NumberFormat::ToString(std::numeric_limits<double>::max(), "0").size(), 309u);
    // An open quote runs to the end of the pattern, a trailing backslash adds nothing, and an
    // unknown letter is literal text.
    EXPECT_EQ(NumberFormat::ToString(5, "'unterminated"), "unterminated");
    EXPECT_EQ(NumberFormat::ToString(5, "0\\"), "5");
    EXPECT_EQ(NumberFormat::ToString(5, "Q"), "Q");
    EXPECT_EQ(NumberFormat::ToString(1.5, ";;;"), "");
}

TEST(NumberFormatTest, ComposeReplacesItems) {
    EXPECT_EQ(NumberFormat::Compose("{0}/{1}", 1, 5), "1/5");
    EXPECT_EQ(NumberFormat::Compose("Error code:{0} Error Msg: {1}", 2, "Bad input"),
              "Error code:2 Error Msg: Bad input");
    EXPECT_EQ(NumberFormat::Compose("Old state: {0} :: New state: {1} :: this.State {2}", std::string("Joined"),
                                    std::string_view("Leaving"), "Leaving"),
              "Old state: Joined :: New state: Leaving :: this.State Leaving");
    EXPECT_EQ(NumberFormat::Compose("Pay ${0}", 4.99), "Pay $4.99");
    // An item may be used more than once, each time with its own format.
    EXPECT_EQ(NumberFormat::Compose("{0:N2} | {0:0.00} | {1:D2}", 1234.5, 7), "1,234.50 | 1234.50 | 07");
    // The number after the comma is a minimum width: positive aligns right, negative aligns left.
    EXPECT_EQ(NumberFormat::Compose("[{0,5}][{0,-5}][{1, 3}]", 42, 'x'), "[   42][42   ][  x]");
    // Doubled braces stand for one literal brace, so this reads as "{", then the item, then "}".
    EXPECT_EQ(NumberFormat::Compose("{{{0}}}", true), "{True}");
    EXPECT_EQ(NumberFormat::Compose("{1}{0}", false, 0.5f), "0.5False");
}

// An item that cannot be filled, because its index has no argument or its syntax is broken, is
// copied through unchanged, so a bad message still shows its text.
TEST(NumberFormatTest, MalformedItemsAreKeptAsWritten) {
    EXPECT_EQ(NumberFormat::Compose("a {1} b", 1), "a {1} b");
    EXPECT_EQ(NumberFormat::Compose("{x} {-1} {} {0,} {0,a}", 1), "{x} {-1} {} {0,} {0,a}");
    EXPECT_EQ(NumberFormat::Compose("open {0", 1), "open {0");
    EXPECT_EQ(NumberFormat::Compose("lone } brace", 1), "lone } brace");
    EXPECT_EQ(NumberFormat::Compose("{0}"), "{0}");
}

}  // namespace
