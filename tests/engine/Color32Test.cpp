/*
 * Checks how float colour channels become bytes, with clamping and NaN.
 */
#include "engine/Color32.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Color32;

namespace {

TEST(Color32Test, FromFloatsScalesClampsAndRounds) {
    // The link hover colour's default.
    EXPECT_EQ(Color32::FromFloats(60.0f / 255.0f, 120.0f / 255.0f, 1.0f, 1.0f), (Color32{60, 120, 255, 255}));
    // 0.5 gives 127.5, which rounds up to 128; omitted alpha is opaque.
    EXPECT_EQ(Color32::FromFloats(0.5f, 0.25f, 0.0f), (Color32{128, 64, 0, 255}));
    EXPECT_EQ(Color32::FromFloats(1.5f, -1.0f, NAN, INFINITY), (Color32{255, 0, 0, 255}));
}

}  // namespace
