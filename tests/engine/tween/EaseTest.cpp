/*
 * Checks the easing curves that turn a progress from 0 to 1 into an eased value, together with the
 * conversion between curves and their names. One table of curve, name and midpoint value drives
 * most tests, so a curve added there is checked for its ends, its middle, its continuity and its
 * name at once.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

using engine::tween::Ease;
using engine::tween::EaseName;
using engine::tween::Evaluate;
using engine::tween::ParseEase;

namespace {

// The midpoint tells the variants of a family apart: cubic gives 0.5 cubed = 0.125 going in, 1 -
// 0.125 = 0.875 going out, and 0.5 for the combined curve.
struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;
};

// Values at 0.5 worked out by hand from the curve definitions.
const std::vector<EaseCase> Cases = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.13397460f},
    {Ease::OutCirc, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, EveryCurveAtStartMiddleAndEnd) {
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, unlike the middle, so that an eased value finishes on its
        // target with no rounding remainder.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
}

// The two halves of an in-out curve are separate formulas; they must meet at the middle, and
// every curve must leave 0 and arrive at 1 without a jump.
TEST(EaseTest, CurvesHaveNoJumps) {
    constexpr float eps = 1e-6f;  // small: the circular curves are vertical at their ends
    for (const auto& c : Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f - eps), Evaluate(c.ease, 0.5f + eps), 0.01f);
        // At this step OutCirc has already risen to about sqrt(2e-6) = 0.0014, within the 0.01
        // allowed; a step of 1e-4 would give 0.014 and fail.
        EXPECT_NEAR(Evaluate(c.ease, eps), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f - eps), 1.0f, 0.01f);
    }
}

// The clamp applies to the progress, not the result: inside the range OutBack may still exceed 1,
// as its midpoint of 1.0876975 shows.
TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
    EXPECT_EQ(Evaluate(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(Ease::InElastic, 3.0f), 1.0f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (const auto& c : Cases) {
        EXPECT_EQ(EaseName(c.ease), c.name);
        EXPECT_EQ(ParseEase(c.name), c.ease) << c.name;
    }
    // Names must match in full and in case; anything else gives an empty result and no fallback
    // curve.
    EXPECT_FALSE(ParseEase("inOutCubic").has_value());
    EXPECT_FALSE(ParseEase("InOutCubicc").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
