/*
 * Pins the random generator to exact outputs, from the state after seeding through raw 32-bit
 * draws to the integer and float ranges made from them. The expected lists are read in order from
 * a freshly seeded generator, so one draw too many or too few shifts what follows. The last test
 * checks that devices do not share a stream.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/random/Random.h"

namespace {

using engine::Random;

// Golden values worked out from the published formula by a separate script, not by this code.
struct RawCase {
    std::uint32_t seed;
    Random::State state;
    std::vector<std::uint32_t> raw;
};

TEST(RandomTest, SeedingAndRawDrawsFollowTheFixedFormula) {
    const std::vector<RawCase> cases = {
        {0u,
         {0x92ca2f0e, 0x3cd6e3f3, 0x1b147dcc, 0x4c081dbf},
         {0xe308dc58, 0x4392d0e4, 0x03318f97, 0xac593a63, 0x08535f0a}},
        {1u,
         {0x96a0f96b, 0x12bc8390, 0x971e9964, 0x79adc7e7},
         {0x9190299e, 0xc1017b27, 0xe3af522f, 0x7d71fb05, 0x787816c2}},
        {58u,
         {0x33a192b9, 0x97bb83f6, 0x55e494c8, 0x45bcec98},
         {0xfb192353, 0xdebc60bc, 0xd5d7e692, 0x5ab6c0fb, 0x8ed2065c}},
        {0xDEADBEEFu,
         {0xd3ce9097, 0x62117ced, 0xf2c80841, 0xa4884171},
         {0x897ad89d, 0x998f30df, 0x4a8bba06, 0xa0e20ce0, 0x8a40cc10}},
    };
    for (const RawCase& c : cases) {
        Random random(c.seed);
        // Compared before the first draw, because drawing moves the state on.
        EXPECT_EQ(random.GetState(), c.state) << "seed " << c.seed;
        for (std::size_t i = 0; i < c.raw.size(); ++i)
            EXPECT_EQ(random.Next(), c.raw[i]) << "seed " << c.seed << " draw " << i;
    }
}

TEST(RandomTest, IntegerRangesFollowTheFixedMapping) {
    struct Case {
        std::uint32_t seed;
        int min;
        int maxExclusive;
        std::vector<int> expected;
    };
    // A raw draw is scaled by the width, not reduced by a remainder: seed 58 first draws
    // 0xfb192353, about 0.981 of 2^32, and 0.981 * 6 = 5.88 gives 5.
    const std::vector<Case> cases = {
        {58u, 0, 6, {5, 5, 5, 2, 3, 0, 1, 1}},
        {1u, -3, 4, {0, 2, 3, 0, 0, 3, -1, 0}},
        {7u, 0, 100, {23, 51, 44, 17, 56, 47, 51, 35}},
        // The width does not fit an int: it is taken in 64 bits.
        {12345u, -2147483647 - 1, 2147483647, {-1628816192, -1707039187, 2085409343, 1610373973}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(random.Range(c.min, c.maxExclusive), c.expected[i])
                << "seed " << c.seed << " [" << c.min << ", " << c.maxExclusive << ") draw " << i;
        }
    }
}

TEST(RandomTest, FloatRangesTakeTheTop24Bits) {
    // A float holds 24 significant bits, so the fraction is exact and can be compared without a
    // tolerance; the largest, 16777215 / 16777216, stays below 1.
    Random unit(3u);
    for (float expected : {0.7191480398178101f, 0.6439170837402344f, 0.3831161856651306f, 0.9948857426643372f}) {
        EXPECT_EQ(unit.Range(0.0f, 1.0f), expected);
    }
    // The same seed gives the same fractions, now stretched: -2.5 + 10 * 0.719148 = 4.69148.
    Random shifted(3u);
    for (float expected : {4.69148063659668f, 3.9391708374023438f, 1.3311619758605957f, 7.448857307434082f}) {
        EXPECT_EQ(shifted.Range(-2.5f, 7.5f), expected);
    }
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesMinWithoutADraw) {
    Random random(58u);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The stream is untouched: the next draw is still the seed's first.
    EXPECT_EQ(random.Next(), 0xfb192353u);
}

TEST(RandomTest, EachDeviceHasItsOwnGenerator) {
    engine::Device first;
    engine::Device second;
    Random::Of(first).InitState(58);
    Random::Of(second).InitState(58);
    std::vector<int> a;
    std::vector<int> b;
    // Interleaved: a draw on one device never moves the other's stream.
    for (int i = 0; i < 16; ++i) {
        a.push_back(Random::Of(first).Range(0, 1000));
        b.push_back(Random::Of(second).Range(0, 1000));
    }
    // With one shared stream the two lists would hold alternate draws and differ.
    EXPECT_EQ(a, b);

    Random::Of(second).InitState(59);
    EXPECT_NE(Random::Of(first).GetState(), Random::Of(second).GetState());
    {
        // The older device is made current, so the result must follow the scope and not the device
        // made last.
        engine::Device::Scope scope(first);
        EXPECT_EQ(&Random::Current(), &Random::Of(first));
    }
}

}  // namespace
