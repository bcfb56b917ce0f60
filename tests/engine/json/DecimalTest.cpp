/*
 * Checks the parsing, comparison, arithmetic, rounding and conversion of Decimal, mostly with
 * tables of texts. D turns a text into a Decimal and Text turns a result back, so that value and
 * scale are compared together; == alone would not do, since it treats 2.5 and 2.50 as equal.
 * Operations that can leave the range return an optional, which is empty when there is no result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Decimal.h"

using engine::Decimal;

namespace {

// For a text that does not parse this records a failure and returns a default Decimal, so the test
// goes on without reading an empty optional.
Decimal D(const char* text) {
    std::optional<Decimal> d = Decimal::Parse(text);
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal{});
}

// A missing result becomes a text that no number has, so it appears as an ordinary mismatch.
std::string Text(const std::optional<Decimal>& d) { return d ? d->ToString() : "<none>"; }

}  // namespace

TEST(DecimalTest, ParseKeepsTheScaleOfTheText) {
    struct Case {
        const char* text;
        const char* written;
        int scale;
    };
    // An exponent shifts the scale: 1.5e-2 goes from 1 to 3 places and gives 0.015, 2.50E+1 from 2
    // to 1 and gives 25.0. The scale does not go below 0, so 1e3 is written out as 1000. Zero
    // loses its minus sign but keeps its places. The last two rows are the largest value, 2^96 -
    // 1, and the smallest step, with 28 places.
    const Case cases[] = {
        {"2.50", "2.50", 2},
        {"10.50", "10.50", 2},
        {"5.00", "5.00", 2},
        {"0", "0", 0},
        {"-0.1", "-0.1", 1},
        {"-0.00", "0.00", 2},
        {"0.05", "0.05", 2},
        {"125", "125", 0},
        {"1e3", "1000", 0},
        {"1.5e-2", "0.015", 3},
        {"2.50E+1", "25.0", 1},
        {"79228162514264337593543950335", "79228162514264337593543950335", 0},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001", 28},
    };
    for (const Case& c : cases) {
        std::optional<Decimal> d = Decimal::Parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->ToString(), c.written) << c.text;
        EXPECT_EQ(d->Scale(), c.scale) << c.text;
    }
}

TEST(DecimalTest, MalformedOrOutOfRangeTextIsNoNumber) {
    // 1e29 is above the maximum of about 7.9e28, and 1e-29 would need 29 places. The exponent
    // 99999999999 does not fit in 32 bits and must be refused, not wrapped to a small one.
    const char* cases[] = {
        "",
        "-",
        "+1",
        "1.",
        ".5",
        "01",
        "1.2.3",
        " 1",
        "1 ",
        "1e",
        "1e+",
        "abc",
        "1,5",
        "0x10",
        "NaN",
        "79228162514264337593543950336",    // 2^96
        "0.00000000000000000000000000001",  // 29 fraction digits
        "1e29",
        "1e99999999999",
        "1e-29",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(Decimal::Parse(text)) << text;
    }
}

TEST(DecimalTest, ComparesByValueNotByText) {
    EXPECT_EQ(D("2.5"), D("2.50"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("2.49"), D("2.5"));
    // Between negative numbers the larger magnitude is the smaller value.
    EXPECT_LT(D("-2.5"), D("-2.49"));
    EXPECT_LT(D("-1"), D("0.001"));
    EXPECT_GT(D("10"), D("9.999999"));
    // A scale difference large enough that aligning the mantissas overflows.
    EXPECT_GT(D("79228162514264337593543950335"), D("0.0000000000000000000000000001"));
    EXPECT_LT(D("-79228162514264337593543950335"), D("-0.0000000000000000000000000001"));
    EXPECT_EQ(Decimal(7), D("7.000"));
}

TEST(DecimalTest, SumsKeepTheLargerScale) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    };
    // In the row for -2.50 and 2.5 the sum is zero and still keeps two places.
    const Case cases[] = {
        {"2.50", "1", "3.50", "1.50"},     {"1.5", "0.25", "1.75", "1.25"},       {"0.1", "0.2", "0.3", "-0.1"},
        {"-2.50", "2.5", "0.00", "-5.00"}, {"100", "0.001", "100.001", "99.999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(D(c.a).Add(D(c.b))), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Text(D(c.a).Subtract(D(c.b))), c.difference) << c.a << " - " << c.b;
    }
}

TEST(DecimalTest, OverflowIsNoResult) {
    Decimal max = D("79228162514264337593543950335");
    EXPECT_FALSE(max.Add(Decimal(1)));
    // The range is symmetric: the lowest value is the negated maximum.
    EXPECT_FALSE(max.Negate().Subtract(Decimal(1)));
    EXPECT_FALSE(max.Multiply(2));
    // Aligning the scales alone leaves the range.
    EXPECT_FALSE(max.Add(D("0.1")));
    // 10 with 28 places needs the mantissa 10^29, which is above 2^96 - 1.
    EXPECT_FALSE(D("10").Round(28));
    EXPECT_EQ(Text(max.Add(max.Negate())), "0");
}

TEST(DecimalTest, MultiplyByAnIntegerKeepsTheScale) {
    EXPECT_EQ(Text(D("2.50").Multiply(3)), "7.50");
    EXPECT_EQ(Text(D("2.50").Multiply(-2)), "-5.00");
    EXPECT_EQ(Text(D("0.01").Multiply(0)), "0.00");
}

TEST(DecimalTest, DivideRoundsHalfAwayFromZeroToTheAskedScale) {
    struct Case {
        const char* a;
        const char* b;
        int scale;
        const char* quotient;
    };
    // Rounding goes by magnitude: 1 / 8 = 0.125 becomes 0.13, and -0.125 becomes -0.13. Half of
    // the smallest step rounds up to the step itself, while a third of it rounds to zero, written
    // with all 28 places. 1.23456789 / 0.5 = 2.46913578 gives 2.5 at one place.
    const Case cases[] = {
        {"10", "3", 2, "3.33"},
        {"2", "3", 2, "0.67"},
        {"-2", "3", 0, "-1"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},
        {"1", "-8", 2, "-0.13"},
        {"7.50", "2.5", 2, "3.00"},
        {"10.50", "4", 4, "2.6250"},
        {"1.2345", "1", 2, "1.23"},
        {"1.2350", "1", 2, "1.24"},
        {"1.23456789", "0.5", 1, "2.5"},
        {"0.0000000000000000000000000001", "2", 28, "0.0000000000000000000000000001"},
        {"0.0000000000000000000000000001", "3", 28, "0.0000000000000000000000000000"},
        {"100", "0.01", 0, "10000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(D(c.a).Divide(D(c.b), c.scale)), c.quotient) << c.a << " / " << c.b;
    }
    // There is no result for a zero divisor of any scale, for a quotient of twice the maximum, or
    // for more than 28 places.
    EXPECT_FALSE(D("1").Divide(D("0.00"), 2));
    EXPECT_FALSE(D("79228162514264337593543950335").Divide(D("0.5"), 0));
    EXPECT_FALSE(D("1").Divide(D("3"), 29));
}

TEST(DecimalTest, RoundHalfAwayFromZero) {
    struct Case {
        const char* value;
        int scale;
        const char* rounded;
    };
    // Rounding can carry into a new digit, as 9.995 to 10.00, and a scale above the present one
    // appends zeros, as 2.5 to 2.500.
    const Case cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"0.5", 0, "1"},
        {"-0.5", 0, "-1"},    {"0.49", 0, "0"},       {"2.5", 3, "2.500"},  {"9.995", 2, "10.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(D(c.value).Round(c.scale)), c.rounded) << c.value;
    }
}

TEST(DecimalTest, FromUnitsAndToDouble) {
    // The first argument counts units of the last place: 250 at scale 2 is 250 / 100.
    EXPECT_EQ(Text(Decimal::FromUnits(250, 2)), "2.50");
    EXPECT_EQ(Text(Decimal::FromUnits(-5, 3)), "-0.005");
    EXPECT_FALSE(Decimal::FromUnits(1, 29));
    EXPECT_EQ(D("2.50").ToDouble(), 2.5);
    // Compared exactly although 0.1 has no exact binary form: the conversion must give the same
    // double as the compiler does for the literal.
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-1234.5678").ToDouble(), -1234.5678);
}
