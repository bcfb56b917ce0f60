/*
 * Measures what tweens write and when, frame by frame. Most durations are whole numbers of 0.02 s
 * frames (0.1 s is 5, 1 s is 50), so a test can step the device to a chosen frame and compare the
 * value with one worked out from the ease, loop or delay. Callbacks made by Record keep the frame
 * number, which checks the moment as well as the count. Values on the way are often compared with
 * a tolerance, while end values are mostly compared exactly, since a tween has to land on its end
 * without rounding error.
 */
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vec2.h"

namespace tween = engine::tween;
using engine::Vec3;
using tween::Ease;
using tween::LoopType;

namespace {

using TweenTiming = TweenFixture;

TEST_F(TweenTiming, OneSecondInOutCubicMoveLandsExactlyAtOneSecondAndCompletesOnce) {
    auto* box = NewTransform();
    // Pairs for which start + (end - start) * 1 misses end by an ulp in float.
    box->SetLocalPosition({-4.9f, 1.7f, 0.1f});
    const Vec3 end{7.3f, 0.3f, -2.0f};
    std::vector<std::int64_t> completed;
    tween::MoveLocal(box, end, 1.0f).SetEase(Ease::InOutCubic).OnComplete(Record(completed));

    Frames(10);  // t = 0.2: 4t^3 = 0.032
    EXPECT_NEAR(box->LocalPosition().x, -4.9f + 12.2f * 0.032f, 1e-5f);
    Frames(15);  // t = 0.5
    EXPECT_NEAR(box->LocalPosition().y, 1.0f, 1e-5f);
    Frames(24);  // t = 0.98
    // InOutCubic leaves 4 * 0.02^3 = 0.000032 of the way here, about 0.0004 on x: tiny, yet the
    // move must not have snapped to its end.
    EXPECT_NE(box->LocalPosition(), end);
    EXPECT_TRUE(completed.empty());

    Frames(1);
    EXPECT_NEAR(device.Time().GameTime(), 1.0, 1e-9);
    // Exact on purpose: the last frame has to write the end itself, since blending from the start
    // could miss it by rounding.
    EXPECT_EQ(box->LocalPosition(), end);
    EXPECT_EQ(completed, std::vector<std::int64_t>{50});

    Frames(20);
    EXPECT_EQ(box->LocalPosition(), end);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

// One clock setting for a 1 s tween. A frame adds 0.02 s times the scale in game time but a plain
// 0.02 s in real time, so a scale of 0.5 needs 1 / 0.01 = 100 game-time frames.
struct ClockCase {
    const char* name;
    float timeScale;
    bool realTime;
    int framesToEnd;  // 0: never ends
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class TweenClocks : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClocks, GameTimeFollowsTheScaleAndRealTimeIgnoresIt) {
    const ClockCase& c = GetParam();
    device.Time().SetTimeScale(c.timeScale);
    float value = 0.0f;
    int completions = 0;
    tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).SetRealTime(c.realTime).OnComplete([&] {
        ++completions;
    });
    // A stopped game clock has no end frame to step to, so this case checks 10 s of standstill and
    // returns before the checks below.
    if (c.framesToEnd == 0) {
        Frames(500);
        EXPECT_EQ(value, 0.0f);
        EXPECT_EQ(completions, 0);
        return;
    }
    // Halting one frame short pins the end to a single frame: an early end fails here, a late one
    // after the next step.
    Frames(c.framesToEnd - 1);
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, TweenClocks,
                         ::testing::Values(ClockCase{"Game", 1.0f, false, 50}, ClockCase{"GameDouble", 2.0f, false, 25},
                                           ClockCase{"GameHalf", 0.5f, false, 100},
                                           ClockCase{"GameStopped", 0.0f, false, 0},
                                           ClockCase{"RealStopped", 0.0f, true, 50},
                                           ClockCase{"RealDouble", 2.0f, true, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten steps of 0.1 s sum to 0.9999999999999999: a boundary at 1 s must still be reached at frame 10.
TEST_F(TweenTiming, BoundariesReachedByStepsThatSumAnUlpShortStillFallInTheirFrame) {
    // Starts at -1, so that the 0 expected later must have been written by the tween.
    float looping = -1.0f;
    std::vector<std::int64_t> started, completed;
    tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { looping = v; }).SetLoops(2);
    tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetDelay(1.0f).OnStart(Record(started));
    tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete(Record(completed));
    for (int i = 0; i < 10; ++i) device.Step(0.1);
    EXPECT_EQ(looping, 0.0f);  // the second cycle has begun
    EXPECT_EQ(started, std::vector<std::int64_t>{10});
    EXPECT_EQ(completed, std::vector<std::int64_t>{10});
}

TEST_F(TweenTiming, HoldsStillWhileTheTimeScaleIsZeroAndGoesOnAfter) {
    auto* box = NewTransform();
    tween::MoveLocalX(box, 10.0f, 1.0f);
    Frames(25);
    const float half = box->LocalPosition().x;
    EXPECT_FLOAT_EQ(half, 5.0f);
    device.Time().SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(box->LocalPosition().x, half);
    device.Time().SetTimeScale(1.0f);
    Frames(25);
    EXPECT_EQ(box->LocalPosition().x, 10.0f);
}

// A tween made during a frame lasts its whole duration from then on, not one frame less.
class StartsTween : public engine::Behaviour {
public:
    engine::Transform* box = nullptr;
    // Points into the test's own variable, which has to outlive the completion callback that
    // writes it.
    std::int64_t* completedAt = nullptr;
    std::int64_t startFrame = 3;

protected:
    void Update() override {
        // An exact match on the frame number makes one tween, not a new one in every later frame.
        if (GetDevice().Time().FrameCount() != startFrame) return;
        tween::MoveLocalX(box, 1.0f, 0.1f).OnComplete([this] { *completedAt = GetDevice().Time().FrameCount(); });
    }
};

TEST_F(TweenTiming, ATweenMadeInUpdateCountsFromItsOwnFrame) {
    std::int64_t completedAt = 0;
    auto* starter = &device.CreateObject("Starter")->AddComponent<StartsTween>();
    starter->box = NewTransform();
    starter->completedAt = &completedAt;
    Frames(20);
    // Made in frame 3, the tween first advances in frame 4 and ends in frame 8; counting frame 3's
    // own 0.02 s too would end it in frame 7.
    EXPECT_EQ(completedAt, 3 + 5);
}

TEST_F(TweenTiming, ADelayHoldsTheStartThenTheTweenRunsItsDuration) {
    auto* box = NewTransform();
    box->SetLocalPosition({1.0f, 1.0f, 1.0f});
    std::vector<std::int64_t> started;
    std::vector<std::int64_t> completed;
    tween::MoveLocal(box, {2.0f, 2.0f, 2.0f}, 1.0f)
        .SetDelay(0.5f)
        .OnStart(Record(started))
        .OnComplete(Record(completed));
    // Moving the box during the delay: the tween starts from where it is when the delay ends.
    Frames(10);
    box->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Frames(14);
    EXPECT_EQ(box->LocalPosition(), Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(started.empty());
    Frames(1);
    EXPECT_EQ(started, std::vector<std::int64_t>{25});
    Frames(25);
    // Halfway from the 0 found when the delay ended to 2 is 1; a start read when the tween was
    // made would give 1.5.
    EXPECT_FLOAT_EQ(box->LocalPosition().x, 1.0f);
    Frames(25);
    EXPECT_EQ(completed, std::vector<std::int64_t>{75});
    EXPECT_EQ(box->LocalPosition(), Vec3(2.0f, 2.0f, 2.0f));
}

// A loop setting with the whole series of values it must give; the length of the list also fixes
// the frame in which the tween completes.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    // Value (linear 0 -> 1 over 0.1 s, 5 frames) after each frame up to the end.
    std::vector<float> values;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, RestartAndBackAndForthVisitTheRightValuesAndCompleteOnce) {
    const LoopCase& c = GetParam();
    float value = -1.0f;
    int completions = 0;
    tween::Value(0.0f, 1.0f, 0.1f, [&](float v) { value = v; }).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completions;
    });
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        device.Step();
        EXPECT_NEAR(value, c.values[i], 1e-5f) << "frame " << i + 1;
        // A cycle boundary is not a completion: YoyoThrice passes frames 5 and 10 with the count
        // still at 0 and completes in frame 15.
        EXPECT_EQ(completions, i + 1 == c.values.size() ? 1 : 0) << "frame " << i + 1;
    }
    EXPECT_EQ(value, c.values.back());  // exact at the end
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.values.back());
}

// A boundary frame belongs to the next cycle: RestartTwice reads 0, not 1, in frame 5, while its
// last frame keeps the end value. Yoyo shows no such jump, because a cycle begins where the one
// before it ended.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenLoops,
    ::testing::Values(
        LoopCase{"Once", 1, LoopType::Restart, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
        LoopCase{"RestartTwice", 2, LoopType::Restart, {0.2f, 0.4f, 0.6f, 0.8f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},
        LoopCase{"YoyoTwice", 2, LoopType::Yoyo, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f}},
        LoopCase{"YoyoThrice",
                 3,
                 LoopType::Yoyo,
                 {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, EndlessLoopsNeverCompleteUntilCompletedThenEndTheirCycle) {
    auto* box = NewTransform();
    int completions = 0;
    tween::Tween pulse = tween::Scale(box, 2.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(1008);  // 20.16 s: cycle 201, a backward one
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(completions, 0);
    // With no last cycle to go to, the total is infinite and Complete settles on the end of the
    // current cycle.
    EXPECT_TRUE(std::isinf(pulse.TotalDuration()));
    pulse.Complete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box->LocalScale(), Vec3::One());  // the end of a backward cycle
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTiming, ABigFrameJumpsAcrossCyclesWithoutStalling) {
    float value = 0.0f;
    int completions = 0;
    tween::Value(0.0f, 1.0f, 1e-6f, [&](float v) { value = v; }).SetLoops(3, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    // One step holds 1e4 / 1e-12 = 1e16 cycles, so the current one has to be found by arithmetic;
    // walking through them would stall, and their count does not fit in 32 bits.
    auto endless = tween::Value(0.0f, 1.0f, 1e-12f, [](float) {}).SetLoops(-1);
    device.Time().SetFixedDeltaTime(100.0);
    device.Step(1e4);
    // The yoyo's three cycles go up, down and up, so it ends on 1.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTiming, PauseHoldsTheTweenAndPlayGoesOnWithoutAJump) {
    float value = 0.0f;
    tween::Tween t = tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Frames(10);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // Were these 0.6 s counted, the tween would stand at 1 after the last ten frames instead of
    // 0.4.
    Frames(30);
    EXPECT_FLOAT_EQ(value, 0.2f);
    t.Play();
    Frames(10);
    EXPECT_FLOAT_EQ(value, 0.4f);
}

using TransformTweens = TweenFixture;

TEST_F(TransformTweens, SingleAxisMovesKeepTheOtherAxesLive) {
    auto* box = NewTransform();
    box->SetLocalPosition({1.0f, 2.0f, 3.0f});
    tween::MoveLocalY(box, 10.0f, 0.1f);
    Frames(2);
    box->SetLocalPosition({5.0f, box->LocalPosition().y, 6.0f});  // another mover on x and z
    Frames(3);
    // A tween that wrote back a whole vector captured at its start would have reset x and z to 1
    // and 3.
    EXPECT_EQ(box->LocalPosition(), Vec3(5.0f, 10.0f, 6.0f));
}

TEST_F(TransformTweens, WorldMovesAreInWorldSpaceUnderAMovedParent) {
    auto* parent = NewTransform("Parent");
    parent->SetLocalPosition({100.0f, 0.0f, 0.0f});
    parent->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* child = NewTransform("Child", &parent->GetGameObject());
    tween::Move(child, {110.0f, 4.0f, 0.0f}, 0.1f);
    // Runs beside Move, which also drives z, towards 0; made later, this one has the last word, so
    // z ends at -8.
    tween::MoveZ(child, -8.0f, 0.1f);
    Frames(5);
    EXPECT_TRUE(Vec3::Approximately(child->Position(), {110.0f, 4.0f, -8.0f}, 1e-4f));
    // The parent's offset and scale undone: (110 - 100) / 2 = 5, 4 / 2 = 2 and -8 / 2 = -4.
    EXPECT_TRUE(Vec3::Approximately(child->LocalPosition(), {5.0f, 2.0f, -4.0f}, 1e-4f));
}

TEST_F(TransformTweens, ScalesUniformPerAxisAndSingleAxis) {
    auto* a = NewTransform("A");
    auto* b = NewTransform("B");
    auto* c = NewTransform("C");
    tween::Scale(a, 0.5f, 0.1f);
    tween::Scale(b, Vec3{1.0f, 2.5f, 3.0f}, 0.1f);
    tween::ScaleY(c, 2.5f, 0.1f);
    Frames(5);
    EXPECT_EQ(a->LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(b->LocalScale(), Vec3(1.0f, 2.5f, 3.0f));
    // ScaleY leaves x and z at the 1 they had when the object was made.
    EXPECT_EQ(c->LocalScale(), Vec3(1.0f, 2.5f, 1.0f));
}

TEST_F(TransformTweens, EulerRotationsTurnTheShortWayAndRelativeOnesByTheirOffset) {
    auto* shortWay = NewTransform("Short");
    shortWay->SetLocalEulerAngles({0.0f, 0.0f, 350.0f});
    tween::RotateLocal(shortWay, Vec3{0.0f, 0.0f, 10.0f}, 0.1f);
    auto* spin = NewTransform("Spin");
    tween::RotateLocal(spin, Vec3{0.0f, 0.0f, 360.0f}, 0.1f).SetRelative();
    // Two of five frames are 0.4 of the way: 350 + 0.4 * 20 = 358, where the long way would give
    // 350 - 0.4 * 340 = 214. The spin stands at 0.4 * 360 = 144.
    Frames(2);
    EXPECT_NEAR(engine::DeltaAngle(shortWay->LocalEulerAngles().z, 358.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(spin->LocalEulerAngles().z, 144.0f), 0.0f, 1e-3f);
    Frames(3);
    EXPECT_NEAR(engine::DeltaAngle(shortWay->LocalEulerAngles().z, 10.0f), 0.0f, 1e-3f);
    // A full turn ends on the rotation it began with, so the 144 degrees checked above are what
    // show that it turned at all.
    EXPECT_TRUE(engine::Quaternion::Approximately(spin->LocalRotation(), engine::Quaternion::Identity()));
}

TEST_F(TransformTweens, QuaternionRotationsLandOnTheirEndAndOvershootWithBack) {
    auto* box = NewTransform();
    const auto end = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    float largestYaw = 0.0f;
    tween::Rotate(box, end, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] {
        // Sampled on each update, because the overshoot is gone again by the end.
        largestYaw = std::max(largestYaw, engine::Quaternion::Angle(engine::Quaternion::Identity(), box->Rotation()));
    });
    Frames(25);
    EXPECT_TRUE(engine::Quaternion::Approximately(box->Rotation(), end, 1e-4f));
    // More than the 90 degrees of the end: the rotation has to extrapolate, and a blend clamped to
    // 1 would fail here.
    EXPECT_GT(largestYaw, 95.0f);
}

TEST_F(TransformTweens, RelativeAndFromTweensComputeTheirEndsAtTheStart) {
    auto* relative = NewTransform("Relative");
    relative->SetLocalPosition({1.0f, 1.0f, 0.0f});
    // The end is the start plus the offset on each axis: (1 + 2, 1 - 1, 0) = (3, 0, 0).
    tween::MoveLocal(relative, {2.0f, -1.0f, 0.0f}, 0.1f).SetRelative();
    auto* from = NewTransform("From");
    from->SetLocalPosition({5.0f, 0.0f, 0.0f});
    // From swaps the ends, so the box runs from -5 to its current 5; the first of five frames
    // gives -5 + 0.2 * 10 = -3.
    tween::MoveLocalX(from, -5.0f, 0.1f).From();
    Frames(1);
    EXPECT_FLOAT_EQ(from->LocalPosition().x, -3.0f);
    Frames(4);
    EXPECT_EQ(relative->LocalPosition(), Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(from->LocalPosition().x, 5.0f);
}

TEST_F(TransformTweens, ValueTweensDriveAnyPropertyThroughGetterAndSetter) {
    engine::Vec2 size{10.0f, 20.0f};
    engine::Color tint = engine::Color::White();
    tween::To([&] { return size; }, [&](engine::Vec2 v) { size = v; }, engine::Vec2{30.0f, 0.0f}, 0.1f);
    tween::To([&] { return tint; }, [&](engine::Color c) { tint = c; }, engine::Color::Clear(), 0.1f)
        .SetEase("InOutSine");
    Frames(5);
    EXPECT_EQ(size, engine::Vec2(30.0f, 0.0f));
    EXPECT_EQ(tint.a, 0.0f);
}

TEST_F(TransformTweens, EasesByNameAndTheDefaultEase) {
    Manager().SetDefaultEase(Ease::InQuad);
    float byDefault = 0.0f;
    float byName = 0.0f;
    float unknown = 0.0f;
    tween::Value(0.0f, 1.0f, 0.1f, [&](float v) { byDefault = v; });
    tween::Value(0.0f, 1.0f, 0.1f, [&](float v) { byName = v; }).SetEase("OutQuad");
    tween::Value(0.0f, 1.0f, 0.1f, [&](float v) { unknown = v; }).SetEase("Bouncy");
    Frames(1);
    // At a fifth of the time InQuad gives 0.2^2 = 0.04 and OutQuad 1 - 0.8^2 = 0.36; the unknown
    // name falls back to the default and gives 0.04 too.
    EXPECT_FLOAT_EQ(byDefault, 0.04f);
    EXPECT_FLOAT_EQ(byName, 0.36f);
    EXPECT_FLOAT_EQ(unknown, 0.04f);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "unknown ease \"Bouncy\""));
}

TEST_F(TransformTweens, TwoDevicesKeepTheirOwnTweens) {
    // Making a second device does not redirect the free functions: the next Value still goes to
    // the fixture's device, and it takes the Scope below to reach this one.
    engine::Device other;
    float here = 0.0f;
    float there = 0.0f;
    tween::Value(0.0f, 1.0f, 0.1f, [&](float v) { here = v; });
    {
        engine::Device::Scope scope(other);
        tween::Value(0.0f, 1.0f, 0.1f, [&](float v) { there = v; });
    }
    Frames(5);
    EXPECT_EQ(here, 1.0f);
    // Frames steps the fixture's device alone; the other tween waits for its own device's Step.
    EXPECT_EQ(there, 0.0f);
    other.Step();
    EXPECT_FLOAT_EQ(there, 0.2f);
}

}  // namespace
