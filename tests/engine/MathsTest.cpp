#include <gtest/gtest.h>

#include "engine/Color.h"
#include "engine/Maths.h"
#include "engine/Quaternion.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace {

using engine::Quaternion;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct RotationCase {
    Vec3 euler;
    Vec3 input;
    Vec3 rotated;
};

TEST(Quaternion, EulerRotatesAsPitchYawRoll) {
    const RotationCase cases[] = {
        {{0, 90, 0}, Vec3::Forward(), Vec3::Right()},  // yaw right
        {{90, 0, 0}, Vec3::Forward(), Vec3::Down()},   // pitch down
        {{0, 0, 90}, Vec3::Right(), Vec3::Up()},       // roll
        {{0, 180, 0}, Vec3::Right(), Vec3::Left()},
        {{90, 90, 0}, Vec3::Forward(), Vec3::Down()},  // pitch is applied before yaw
        {{0, 90, 90}, Vec3::Up(), Vec3::Forward()},    // roll before yaw
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.rotated);
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 5, 270}, {0, 0, 0}, {45, 200, 10}, {300, 359, 1}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(q.EulerAngles()), q));
        ExpectNear(q.EulerAngles(), e);
    }
    // Straight down: yaw and roll share an axis, the rotation survives.
    Quaternion down = Quaternion::Euler(90, 30, 20);
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(down.EulerAngles()), down));
}

TEST(Quaternion, CompositionAngleAxisAndLookRotation) {
    Quaternion yaw = Quaternion::AngleAxis(90, Vec3::Up());
    ExpectNear((yaw * yaw) * Vec3::Forward(), Vec3::Back());
    ExpectNear(yaw.Inverse() * (yaw * Vec3(1, 2, 3)), Vec3(1, 2, 3));
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::LookRotation(Vec3::Right()), yaw));
    ExpectNear(Quaternion::LookRotation({0, 1, 1}) * Vec3::Forward(), Vec3(0, 1, 1).Normalized());
    ExpectNear(Quaternion::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());
    EXPECT_EQ(Quaternion::AngleAxis(30, Vec3::Zero()), Quaternion::Identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), yaw), 90.0f, 1e-3f);
}

TEST(Maths, ScalarHelpers) {
    EXPECT_EQ(engine::Clamp(5, 0, 3), 3);
    EXPECT_EQ(engine::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(engine::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(engine::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(engine::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_EQ(engine::MoveTowards(1.0f, -1.0f, 0.5f), 0.5f);
    EXPECT_TRUE(engine::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_TRUE(engine::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(engine::Approximately(1.0f, 1.01f));
    EXPECT_EQ(engine::Vec2::MoveTowards({0, 0}, {3, 4}, 10), engine::Vec2(3, 4));
    ExpectNear(Vec3::MoveTowards({0, 0, 0}, {0, 0, 10}, 2), {0, 0, 2});
}

TEST(Maths, SmoothDampReachesTheTargetWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 200; ++i) {
        value = engine::SmoothDamp(value, 10.0f, velocity, 0.3f, 0.02f);
        ASSERT_LE(value, 10.0f);
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    // A speed cap limits the pull.
    float capped = 0.0f;
    float v = 0.0f;
    capped = engine::SmoothDamp(capped, 100.0f, v, 0.1f, 0.02f, 5.0f);
    EXPECT_LT(capped, 0.5f);
}

TEST(Color, EqualityAllowsEightBitRounding) {
    EXPECT_EQ(engine::Color::FromBytes(255, 0, 0), engine::Color::Red());
    EXPECT_EQ(engine::Color(0.5f, 0.5f, 0.5f), engine::Color(0.50001f, 0.5f, 0.49999f));
    EXPECT_NE(engine::Color::White(), engine::Color::White().WithAlpha(0.5f));
    EXPECT_EQ(engine::Color::Lerp(engine::Color::Black(), engine::Color::White(), 0.5f), engine::Color::Gray());
}

}  // namespace
