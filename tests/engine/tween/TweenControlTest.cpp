/*
 * Drives tweens to an end other than a plain run to their last value: stopped through a handle, an
 * id or a target, cut off by a destroyed target or a failing callback, or built from bad
 * arguments. The tests start tweens through the free functions, step the fixture's device, then
 * compare positions, callback counters and the manager's active count. Stops made between frames
 * must show their effect at once, whereas the deferred Destroy needs a frame first. Extra frames
 * follow many of the checks so that a late callback would still be caught.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace tween = engine::tween;
using engine::Vec3;

namespace {

// One way to stop a tween that is 0.2 s into a 1 s move from 0 to 10, with the state it must leave
// behind.
struct StopCase {
    const char* name;
    std::function<void(tween::Tween&)> stop;
    int completions;
    // True when the stop must jump to the end value, 10; false when the box must stay at 2, where
    // the tenth frame left it.
    bool atEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StopCase; failure output then shows the case's name instead of raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class TweenStops : public TweenFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(TweenStops, KillNeverCompletesAndCompleteCompletesOnce) {
    const StopCase& c = GetParam();
    auto* box = NewTransform();
    int completions = 0;
    tween::Tween t = tween::MoveLocalX(box, 10.0f, 1.0f).OnComplete([&] { ++completions; });
    // Ten frames of 0.02 s are a fifth of the move: 10 * 0.2 = 2.
    Frames(10);
    c.stop(t);
    // Read with no frame in between, so the halt or the jump has to happen inside the stop call
    // itself.
    const float stoppedAt = box->LocalPosition().x;
    EXPECT_EQ(stoppedAt, c.atEnd ? 10.0f : 2.0f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(t.IsActive());
    // Two seconds, well past the 0.8 s the move had left: a tween still alive would reach 10 and
    // complete here.
    Frames(100);
    t.Complete();  // a stopped tween stays stopped
    EXPECT_EQ(box->LocalPosition().x, stoppedAt);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TweenStops,
    ::testing::Values(StopCase{"Kill", [](tween::Tween& t) { t.Kill(); }, 0, false},
                      StopCase{"KillCompleting", [](tween::Tween& t) { t.Kill(true); }, 1, true},
                      StopCase{"Complete", [](tween::Tween& t) { t.Complete(); }, 1, true},
                      StopCase{"CompleteTwice",
                               [](tween::Tween& t) {
                                   t.Complete();
                                   // The second call finds the tween already ended, so the count
                                   // must stay at 1.
                                   t.Complete();
                               },
                               1, true},
                      StopCase{"CompleteQuietly", [](tween::Tween& t) { t.Complete(false); }, 0, true},
                      StopCase{"KillById", [](tween::Tween& t) { EXPECT_TRUE(tween::Kill(t.Id())); }, 0, false},
                      StopCase{"KillByIdCompleting", [](tween::Tween& t) { EXPECT_TRUE(tween::Kill(t.Id(), true)); }, 1,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

using TweenTargets = TweenFixture;

TEST_F(TweenTargets, KillAllStopsEveryTweenAndSequence) {
    auto* box = NewTransform();
    int completions = 0;
    auto count = [&] { ++completions; };
    tween::MoveLocalX(box, 1.0f, 0.5f).OnComplete(count);
    tween::Value(0.0f, 1.0f, 0.5f, [](float) {}).SetDelay(1.0f).OnComplete(count);
    tween::NewSequence().AppendInterval(0.2f).AppendCallback(count).OnComplete(count);
    Frames(2);
    // The three are a running move, a value tween still in its delay and a sequence inside its
    // first interval; a sequence counts as one, whatever it holds.
    EXPECT_EQ(tween::KillAll(), 3u);
    Frames(100);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween::IsTweening(box));
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTargets, IsTweeningAndKillByTargetSeeDelaysSequencePartsAndValueTargets) {
    auto* a = NewTransform("A");
    auto* b = NewTransform("B");
    auto* group = NewTransform("Group");  // stands for any component a value tween works on
    auto* idle = NewTransform("Idle");
    tween::MoveLocalX(a, 1.0f, 0.5f).SetDelay(2.0f);
    // The scale on b begins at 1 s, as the sequence's second step, yet IsTweening has to find b
    // from the first frame on.
    tween::NewSequence().AppendInterval(1.0f).Append(tween::Scale(b, 2.0f, 0.5f));
    tween::Value(0.0f, 1.0f, 0.5f, [](float) {}).SetTarget(group);
    Frames(1);
    EXPECT_TRUE(tween::IsTweening(a));
    EXPECT_TRUE(tween::IsTweening(b));
    EXPECT_TRUE(tween::IsTweening(group));
    EXPECT_FALSE(tween::IsTweening(idle));
    EXPECT_FALSE(tween::IsTweening(nullptr));

    EXPECT_EQ(tween::Kill(b), 1u);  // the whole sequence
    EXPECT_EQ(tween::Kill(idle), 0u);
    EXPECT_FALSE(tween::IsTweening(b));
    EXPECT_TRUE(tween::IsTweening(a));
    // By now, at 2.02 s, the scale on b would have run from 1 s to 1.5 s had its sequence lived,
    // and group's tween has ended by itself at 0.5 s.
    Frames(100);
    EXPECT_EQ(b->LocalScale(), Vec3::One());
    EXPECT_FALSE(tween::IsTweening(group));
}

// Before a new show, every tween still running on a target is driven to its end without its
// callbacks, so the new tweens start from a settled state.
TEST_F(TweenTargets, CompletingATargetQuietlySettlesItsTweensWithoutCallbacks) {
    auto* box = NewTransform();
    int callbacks = 0;
    tween::MoveLocal(box, {5.0f, 5.0f, 0.0f}, 1.0f).SetDelay(0.5f).OnStart([&] { ++callbacks; }).OnComplete([&] {
        ++callbacks;
    });
    tween::Scale(box, 3.0f, 1.0f).OnUpdate([&] { ++callbacks; });
    // At 0.06 s the move is still in its 0.5 s delay, so its OnStart has not run, while the scale
    // has already called OnUpdate.
    Frames(3);
    const int before = callbacks;
    EXPECT_EQ(tween::Complete(box, false), 2u);
    EXPECT_EQ(callbacks, before);
    EXPECT_EQ(box->LocalPosition(), Vec3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(box->LocalScale(), Vec3(3.0f, 3.0f, 3.0f));
    EXPECT_FALSE(tween::IsTweening(box));
}

using DeadTargets = TweenFixture;

TEST_F(DeadTargets, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    auto* box = NewTransform();
    int completions = 0;
    tween::Tween move = tween::MoveLocalX(box, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    // The setter never touches the box; SetTarget alone ties this tween's life to it.
    tween::Tween fade = tween::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(box).OnComplete([&] { ++completions; });
    Frames(10);
    // This destruction is deferred, unlike DestroyImmediate in the tests below, so the handles are
    // checked after one more step.
    device.Destroy(&box->GetGameObject());
    Frames(1);  // gone at the end of this frame
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    Frames(100);
    move.Complete();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(DeadTargets, ASequenceWhosePartLosesItsTargetStopsBeforeItsLaterSteps) {
    auto* box = NewTransform("Box");
    auto* other = NewTransform("Other");
    std::vector<std::int64_t> later, done;
    tween::NewSequence()
        .Append(tween::MoveLocalX(other, 1.0f, 0.1f))
        .Append(tween::MoveLocalX(box, 1.0f, 0.1f))
        .AppendCallback(Record(later))
        .OnComplete(Record(done));
    // At 0.14 s other's move is over, having ended at 0.1 s, and box's is 40% through.
    Frames(7);
    device.DestroyImmediate(&box->GetGameObject());
    Frames(20);
    EXPECT_TRUE(later.empty());
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(other->LocalPosition().x, 1.0f);
}

// The part's setter uses the raw pointer, as a caller's lambda may: it must never run on the
// destroyed object.
TEST_F(DeadTargets, APartWhoseTargetGoesEarlierInTheSameFrameIsNeverDriven) {
    auto* box = NewTransform();
    std::vector<std::int64_t> later;
    tween::NewSequence()
        .AppendCallback([&] { device.DestroyImmediate(&box->GetGameObject()); })
        .Append(tween::Value(0.0f, 1.0f, 0.1f,
                             [box](float v) {
                                 box->SetLocalPosition({v, 0.0f, 0.0f});
                             })
                    .SetTarget(box))
        .AppendCallback(Record(later));
    // One step of 1 s covers the callback at 0 s, the part from 0 to 0.1 s and the callback after
    // it, so the destruction and the part's first drive fall in the same frame.
    device.Step(1.0);
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(DeadTargets, AnObjectDestroyedByAnotherTweensCallbackInTheSameFrameIsNotTouched) {
    auto* box = NewTransform();
    auto* killer = NewTransform("Killer");
    int completions = 0;
    // Both moves are due to end in frame 5. The killer's was made first and completes first, so
    // box's last update must then be dropped without a completion.
    tween::MoveLocalX(killer, 1.0f, 0.1f).OnComplete([&] { device.DestroyImmediate(&box->GetGameObject()); });
    tween::MoveLocalX(box, 1.0f, 0.1f).OnComplete([&] { ++completions; });
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

using TweenCallbacks = TweenFixture;

TEST_F(TweenCallbacks, CallbacksMayStartKillOrCompleteTweens) {
    auto* box = NewTransform();
    // A completion that chains the next move.
    std::vector<std::int64_t> chained;
    // The first move ends in frame 5 and the chained one lasts five frames from there, hence the
    // recorded frame 10.
    tween::MoveLocalX(box, 1.0f, 0.1f).OnComplete([&] {
        tween::MoveLocalX(box, 0.0f, 0.1f).OnComplete(Record(chained));
    });
    // A tween that kills itself from its update never completes.
    int selfKilled = 0;
    // Declared before it is assigned, because the lambda captures the variable itself by reference
    // and the handle is there only once the chain has returned.
    tween::Tween self;
    self =
        tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnUpdate([&] { self.Kill(); }).OnComplete([&] { ++selfKilled; });
    // A tween that completes itself from its update completes once, after that update.
    int selfCompleted = 0;
    float value = 0.0f;
    tween::Tween quick;
    quick =
        tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; }).OnUpdate([&] { quick.Complete(); }).OnComplete([&] {
            ++selfCompleted;
        });
    // One frame brings quick to 0.02; its update then completes it, which writes 1 long before its
    // 1 s is up.
    Frames(1);
    EXPECT_EQ(selfCompleted, 1);
    EXPECT_EQ(value, 1.0f);
    Frames(20);
    EXPECT_EQ(chained, std::vector<std::int64_t>{10});
    EXPECT_EQ(box->LocalPosition().x, 0.0f);
    EXPECT_EQ(selfKilled, 0);
}

TEST_F(TweenCallbacks, KillAllFromACallbackStopsTheRestOfTheFrame) {
    int completions = 0;
    tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        ++completions;
        tween::KillAll();
    });
    tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] { ++completions; });
    // Both tweens reach 0.1 s in frame 5; the first one's KillAll must stop the second before it
    // completes, so the count is 1, not 2.
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenCallbacks, AThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    float other = 0.0f;
    int completions = 0;
    tween::Tween failing =
        tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] {
            ++completions;
        });
    tween::Value(0.0f, 1.0f, 0.1f, [&](float v) { other = v; });
    // The exception comes in the first frame; the other tween has to survive it and use all five
    // frames to arrive at 1.
    Frames(5);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "boom"));
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other, 1.0f);
}

using TweenInput = TweenFixture;

TEST_F(TweenInput, BadArgumentsAreRefusedWithAWarningNeverACrash) {
    tween::Tween none = tween::MoveLocal(nullptr, {1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(none.IsValid());
    // The whole chain runs on an invalid handle, so each setter must do nothing and still return a
    // handle to call on.
    none.SetDelay(1.0f).SetEase("InOutCubic").SetLoops(3).OnComplete([] {}).Kill();
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "MoveLocal of a null transform is refused"));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    int completions = 0;
    float value = 0.0f;
    // The NaN duration and the negative delay both act as zero: the value is at its end after a
    // single frame.
    tween::Value(0.0f, 1.0f, nan, [&](float v) { value = v; }).SetDelay(-3.0f).OnComplete([&] { ++completions; });
    tween::Value(0.0f, 1.0f, -1.0f, [](float) {}).SetDelay(std::numeric_limits<float>::infinity()).OnComplete([&] {
        ++completions;
    });
    tween::NewSequence().AppendInterval(nan).InsertCallback(-1.0f, [&] { ++completions; });
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "a duration must be a finite, non-negative number"));
}

}  // namespace
