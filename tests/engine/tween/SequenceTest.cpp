/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline and play them. A
 * sequence is built first, by appending, joining, inserting or prepending parts, and its timeline
 * is fixed once it starts playing or becomes a part of another sequence. The tests then step the
 * simulated device and compare values and the frames on which callbacks ran. A normal frame lasts
 * 0.02 seconds, so a part of 0.1 seconds takes five frames; the expected frame numbers follow from
 * that.
 */
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace tween = engine::tween;
using engine::Vec3;
using tween::LoopType;

namespace {

using Sequences = TweenFixture;

TEST_F(Sequences, RunPartsInOrderWithTheirIntervalsAndCallbacksAtTheirFrames) {
    auto* box = NewTransform();
    std::vector<std::int64_t> atStart, firstDone, afterWait, done;
    tween::Sequence seq = tween::NewSequence()
                              .AppendCallback(Record(atStart))
                              .Append(tween::MoveLocalX(box, 1.0f, 0.1f).OnComplete(Record(firstDone)))
                              .AppendInterval(0.1f)
                              .AppendCallback(Record(afterWait))
                              .Append(tween::MoveLocalX(box, 3.0f, 0.1f))
                              .Join(tween::ScaleX(box, 2.0f, 0.1f))
                              .OnComplete(Record(done));
    // Join starts with the part before it and adds no time: 0.1 move, 0.1 interval and 0.1 for the
    // last pair.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.3f);

    Frames(5);
    EXPECT_EQ(box->LocalPosition().x, 1.0f);
    Frames(4);
    EXPECT_EQ(box->LocalPosition().x, 1.0f);  // the interval
    EXPECT_EQ(box->LocalScale().x, 1.0f);
    // Frame 12 is at 0.24 s, 0.04 s into the last pair and so 40% through: x is 1 + 2 * 0.4 = 1.8
    // and the scale 1 + 0.4 = 1.4.
    Frames(3);
    EXPECT_FLOAT_EQ(box->LocalPosition().x, 1.8f);  // the second move starts from where the first ended
    EXPECT_FLOAT_EQ(box->LocalScale().x, 1.4f);
    Frames(10);
    EXPECT_EQ(atStart, std::vector<std::int64_t>{1});
    EXPECT_EQ(firstDone, std::vector<std::int64_t>{5});
    EXPECT_EQ(afterWait, std::vector<std::int64_t>{10});
    EXPECT_EQ(done, std::vector<std::int64_t>{15});
    EXPECT_EQ(box->LocalPosition().x, 3.0f);
    EXPECT_EQ(box->LocalScale().x, 2.0f);
}

// The step of 5 seconds covers the whole timeline at once. Parts then run in order of their start
// times, each to its end before the next begins. After the prepend, "first" spans 0.1 to 0.3 and
// "inserted" 0.2 to 0.25, so "first ends" is noted before "inserted starts" although the two
// overlap.
TEST_F(Sequences, OneLongFrameStillRunsEveryPartInTimelineOrder) {
    std::vector<std::string> order;
    // The text is captured by value because the callback runs after this lambda has returned; the
    // list is captured by reference so that all parts write to one record.
    auto note = [&](std::string what) { return [&order, what] { order.push_back(what); }; };
    auto part = [&](std::string name, float seconds) {
        return tween::Value(0.0f, 1.0f, seconds, [](float) {})
            .OnStart(note(name + " starts"))
            .OnComplete(note(name + " ends"));
    };
    tween::Sequence inner = tween::NewSequence().Append(part("inner", 0.1f)).AppendCallback(note("inner call"));
    tween::NewSequence()
        .Append(part("first", 0.2f))
        .AppendCallback(note("call"))
        .Append(inner)
        .Insert(0.1f, part("inserted", 0.05f))
        .Prepend(part("prepended", 0.1f))
        .OnComplete(note("done"));
    device.Step(5.0);
    const std::vector<std::string> expected = {"prepended starts", "prepended ends", "first starts", "first ends",
                                               "inserted starts",  "inserted ends",  "call",         "inner starts",
                                               "inner ends",       "inner call",     "done"};
    EXPECT_EQ(order, expected);
}

// The inserted part runs from 0.1 to 0.3 and so stretches the sequence past its first part.
// Prepending shifts everything already placed by 0.1, callbacks included, which moves the callback
// from 0.3 to 0.4, or frame 20. The last append starts at that new end and brings the total to
// 0.5.
TEST_F(Sequences, InsertAndPrependPlaceTheirPartsInTime) {
    std::vector<std::int64_t> inserted, appended, called;
    tween::Sequence seq = tween::NewSequence()
                              .Append(tween::Value(0.0f, 1.0f, 0.2f, [](float) {}))
                              .Insert(0.1f, tween::Value(0.0f, 1.0f, 0.2f, [](float) {}).OnStart(Record(inserted)))
                              .InsertCallback(0.3f, Record(called))
                              .PrependInterval(0.1f)
                              .Append(tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnStart(Record(appended)));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(30);
    EXPECT_EQ(inserted, std::vector<std::int64_t>{10});  // 0.1 + 0.1 prepended
    EXPECT_EQ(called, std::vector<std::int64_t>{20});
    EXPECT_EQ(appended, std::vector<std::int64_t>{20});
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    std::vector<float> x;                 // after each frame
    std::vector<std::int64_t> midFrames;  // when the callback at 0.05 s ran
};

// GoogleTest finds this by name and prints the case's name in messages instead of its raw bytes.
void PrintTo(const SequenceLoopCase& c, std::ostream* os) { *os << c.name; }

class SequenceLoops : public TweenFixture, public ::testing::WithParamInterface<SequenceLoopCase> {};

// Two cycles of five frames each. At frame 5 Restart already shows the start of the next cycle, 0,
// while Yoyo shows the turning point, 1. The callback at 0.05 s falls between frames 2 and 3, and
// again between 7 and 8; running backwards meets it at the same moment, as it sits in the middle
// of the cycle.
TEST_P(SequenceLoops, RepeatTheirPartsAndCallbacksEachCycle) {
    const SequenceLoopCase& c = GetParam();
    auto* box = NewTransform();
    std::vector<std::int64_t> mid, done;
    tween::NewSequence()
        .Append(tween::MoveLocalX(box, 1.0f, 0.1f))
        .InsertCallback(0.05f, Record(mid))
        .SetLoops(2, c.type)
        .OnComplete(Record(done));
    for (std::size_t i = 0; i < c.x.size(); ++i) {
        device.Step();
        EXPECT_NEAR(box->LocalPosition().x, c.x[i], 1e-5f) << "frame " << i + 1;
    }
    // Further frames must neither move the box nor report completion again.
    Frames(10);
    EXPECT_EQ(box->LocalPosition().x, c.x.back());
    EXPECT_EQ(mid, c.midFrames);
    EXPECT_EQ(done, std::vector<std::int64_t>{10});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SequenceLoops,
    ::testing::Values(
        SequenceLoopCase{
            "Restart", LoopType::Restart, {0.2f, 0.4f, 0.6f, 0.8f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {3, 8}},
        SequenceLoopCase{"Yoyo", LoopType::Yoyo, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f}, {3, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequences, ARestartRewindsEveryPartAndRunsTheirCallbacksAgain) {
    auto* box = NewTransform();
    std::vector<std::int64_t> moved;
    tween::NewSequence()
        .Append(tween::MoveLocalX(box, 1.0f, 0.1f).OnComplete(Record(moved)))
        .Append(tween::ScaleX(box, 2.0f, 0.1f))
        .SetLoops(2);
    // Frame 10 ends the first cycle of 0.2 s, so both parts are seen rewound rather than finished.
    Frames(10);
    EXPECT_EQ(box->LocalPosition().x, 0.0f);
    EXPECT_EQ(box->LocalScale().x, 1.0f);  // the later part is back at its start too
    Frames(10);
    EXPECT_EQ(moved, (std::vector<std::int64_t>{5, 15}));
    EXPECT_EQ(box->LocalScale().x, 2.0f);
}

TEST_F(Sequences, KillStopsTheRestAndCompleteRunsItOnce) {
    auto* box = NewTransform();
    std::vector<std::int64_t> later, done;
    // Each call builds a fresh sequence, but all of them record into the same two vectors, so the
    // counts below add up over the whole test.
    auto build = [&] {
        return tween::NewSequence()
            .Append(tween::MoveLocalX(box, 1.0f, 0.1f))
            .AppendCallback(Record(later))
            .Append(tween::MoveLocalY(box, 1.0f, 0.1f))
            .OnComplete(Record(done));
    };
    tween::Sequence killed = build();
    Frames(2);
    killed.Kill();
    Frames(20);
    EXPECT_TRUE(later.empty());
    EXPECT_TRUE(done.empty());
    // Kill leaves the box where it was: two of five frames, 0.4 of the way.
    EXPECT_FLOAT_EQ(box->LocalPosition().x, 0.4f);

    box->SetLocalPosition({});
    tween::Sequence completed = build();
    Frames(2);
    // Completing jumps to the end and runs the remaining callbacks; the second call must add
    // nothing.
    completed.Complete();
    completed.Complete();
    EXPECT_EQ(later.size(), 1u);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(box->LocalPosition(), Vec3(1.0f, 1.0f, 0.0f));

    // Without this reset the box would already stand at the end position and the last check would
    // prove nothing.
    box->SetLocalPosition({});
    tween::Sequence quiet = build();
    // Passing false still applies the end values but skips the callbacks, so both counts stay at
    // one.
    quiet.Complete(false);
    EXPECT_EQ(later.size(), 1u);
    EXPECT_EQ(done.size(), 1u);
    EXPECT_EQ(box->LocalPosition(), Vec3(1.0f, 1.0f, 0.0f));
}

// A refused change logs a warning and leaves the timeline as it was. Four are expected: a tween
// already playing, the sequence itself, an empty tween, and a change to a sequence that another
// one owns.
TEST_F(Sequences, RefuseWhatWouldBreakTheirTimeline) {
    auto* box = NewTransform();
    tween::Tween played = tween::MoveLocalX(box, 1.0f, 1.0f);
    Frames(1);
    tween::Sequence seq = tween::NewSequence();
    seq.Append(played);          // already playing on its own
    seq.Append(seq);             // itself
    seq.Append(tween::Tween{});  // empty
    EXPECT_EQ(seq.Duration(), 0.0f);
    tween::Sequence outer = tween::NewSequence().Append(seq);
    seq.AppendInterval(1.0f);  // now a part of outer
    EXPECT_EQ(outer.Duration(), 0.0f);
    // The refused tween keeps playing on its own.
    EXPECT_TRUE(played.IsActive());
    EXPECT_GE(device.Log().Count(engine::LogLevel::Warning), 4u);

    tween::Sequence running = tween::NewSequence().AppendInterval(1.0f);
    Frames(1);
    running.AppendInterval(1.0f);
    EXPECT_FLOAT_EQ(running.Duration(), 1.0f);
    EXPECT_TRUE(device.Log().Contains("cannot change once it has started"));

    // A part is driven by its sequence only; alone it refuses control.
    tween::Tween part = tween::MoveLocalY(box, 5.0f, 0.1f);
    tween::Sequence owner = tween::NewSequence().Append(part);
    // The kill is ignored, so the part still reaches 5 and its owner completes.
    part.Kill();
    Frames(5);
    EXPECT_EQ(box->LocalPosition().y, 5.0f);
    EXPECT_TRUE(owner.IsComplete());
}

// An endless part would leave no finite time for what follows it, so inside a sequence it counts
// as one cycle of 0.1 s. The sequence itself may repeat for ever: 50 frames are 1 second, which
// gives ten cycles, and it is still active afterwards.
TEST_F(Sequences, AnEndlessPartPlaysOnceAndAnEndlessSequenceRepeats) {
    int cycles = 0;
    tween::Sequence seq = tween::NewSequence()
                              .Append(tween::Value(0.0f, 1.0f, 0.1f, [](float) {}).SetLoops(-1))
                              .AppendCallback([&] { ++cycles; })
                              .SetLoops(-1);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.1f);
    Frames(50);
    EXPECT_EQ(cycles, 10);
    EXPECT_TRUE(seq.IsActive());
}

}  // namespace
