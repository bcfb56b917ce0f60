/*
 * Checks lengths and positions along splines against values known beforehand: a square worked out
 * by hand, a curve measured separately, and a spline on a moved, turned and scaled object. Tests
 * add points to a Spline component, then ask for a position by distance or by ratio of the whole
 * length, in local or world space. Points are edited between queries, so results must follow the
 * current points.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/spline/Spline.h"

namespace {

using engine::Space;
using engine::Spline;
using engine::Vec3;

// Absolute, in spline units, and applied to each component separately.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class SplineTest : public testing::Test {
protected:
    Spline& NewSpline(Vec3 position = {}) {
        engine::GameObject* o = device.CreateObject("Spline");
        o->GetTransform().SetPosition(position);
        return o->AddComponent<Spline>();
    }

    engine::Device device;
};

TEST_F(SplineTest, ClosedSquareOfStraightSides) {
    Spline& square = NewSpline({10, 20, 0});
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 0}}) square.AddPoint(p);
    square.SetClosed(true);
    EXPECT_NEAR(square.Length(), 4.0f, kTolerance);
    EXPECT_NEAR(square.LengthUpTo(0), 0.0f, kTolerance);
    EXPECT_NEAR(square.LengthUpTo(2), 2.0f, kTolerance);
    // Index 4 is one past the last point: on a closed spline it stands for the return to the
    // start, so the closing side is included.
    EXPECT_NEAR(square.LengthUpTo(4), 4.0f, kTolerance);
    struct Case {
        float ratio;
        Vec3 local;
    };
    const std::vector<Case> cases = {
        {0.0f, {0, 0, 0}},      {0.125f, {0.5f, 0, 0}},  {0.375f, {1, 0.5f, 0}},
        {0.625f, {0.5f, 1, 0}}, {0.875f, {0, 0.5f, 0}},  {1.0f, {0, 0, 0}},  // round to the start
        {1.125f, {0.5f, 0, 0}}, {-0.125f, {0, 0.5f, 0}},                     // a closed spline wraps round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        ExpectNear(square.PositionAtRatio(c.ratio), c.local);
        ExpectNear(square.PositionAtRatio(c.ratio, Space::World), c.local + Vec3{10, 20, 0});
        // With a length of 4, ratio 0.375 is distance 1.5: all of the first side and half of the
        // second, at (1, 0.5).
        ExpectNear(square.PositionAtDistance(c.ratio * 4.0f), c.local);
    }
}

// Two stretches with symmetric handles; the reference values come from a dense polyline of the
// same cubic curves, worked out apart from this code.
TEST_F(SplineTest, OpenCurveWithHandles) {
    // A handle leaves its point as given and arrives mirrored: the first stretch has control
    // points (0, 0), (1, 0), (3, 1) and (3, 2).
    Spline& curve = NewSpline();
    curve.AddPoint({0, 0, 0}, {1, 0, 0});
    curve.AddPoint({3, 2, 0}, {0, 1, 0});
    curve.AddPoint({5, 2, 0});
    const float first = 3.8446247006042213f;
    const float total = 6.183790959349584f;
    EXPECT_NEAR(curve.LengthUpTo(1), first, kTolerance);
    EXPECT_NEAR(curve.Length(), total, kTolerance);
    EXPECT_NEAR(curve.LengthUpTo(2), total, kTolerance);
    struct Case {
        float distance;
        Vec3 expected;
    };
    const std::vector<Case> cases = {
        {0.5f, {0.495249877766754f, 0.061418510451774676f, 0}},
        {1.7f, {1.616249856138864f, 0.48041594992528575f, 0}},
        {first, {3, 2, 0}},
        {4.344624700604221f, {3.242068330907125f, 2.39928460127548f, 0}},
        {total * 0.25f, {1.4785207549730945f, 0.4114159685950662f, 0}},
        {total * 0.9f, {4.430789860068684f, 2.2409578593527546f, 0}},
        {-1.0f, {0, 0, 0}},  // an open spline clamps
        {100.0f, {5, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(curve.PositionAtDistance(c.distance), c.expected);
    }
    ExpectNear(curve.PositionAtRatio(0.0f), {0, 0, 0});
    ExpectNear(curve.PositionAtRatio(1.0f), {5, 2, 0});
    // Half means half the length, about 3.09. That is still on the first stretch, not at the
    // middle point (3, 2).
    ExpectNear(curve.PositionAtRatio(0.5f), {2.71609388017689f, 1.3184355961404302f, 0});
}

TEST_F(SplineTest, WorldSpaceFollowsTheObjectAndEditsRebuild) {
    Spline& s = NewSpline({1, 2, 3});
    s.GetTransform().SetLocalScale({2, 2, 2});
    s.GetTransform().SetEulerAngles({0, 0, 90});
    // No points: the origin; one point: that point.
    ExpectNear(s.PositionAtRatio(0.5f), {0, 0, 0});
    ExpectNear(s.PositionAtRatio(0.5f, Space::World), {1, 2, 3});
    s.AddPoint({1, 0, 0});
    EXPECT_EQ(s.Length(), 0.0f);
    // Scale, then turn, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (1, 4, 3).
    ExpectNear(s.PositionAtRatio(0.7f, Space::World), {1, 4, 3});
    s.AddPoint({3, 0, 0});
    // Lengths stay in local units; world positions are turned and scaled.
    EXPECT_NEAR(s.Length(), 2.0f, kTolerance);
    ExpectNear(s.PositionAtRatio(0.5f, Space::World), {1, 6, 3});
    EXPECT_TRUE(s.SetPoint(1, {1, 5, 0}));
    // The length was already read as 2, so a value kept from before the edit would fail here.
    EXPECT_NEAR(s.Length(), 5.0f, kTolerance);
    // Only indices 0 and 1 exist; a point out of range is refused, not added.
    EXPECT_FALSE(s.SetPoint(7, {0, 0, 0}));
    s.Clear();
    EXPECT_EQ(s.PointCount(), 0u);
    EXPECT_EQ(s.Length(), 0.0f);
}

}  // namespace
