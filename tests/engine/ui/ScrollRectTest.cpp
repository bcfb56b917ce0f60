/*
 * Drives a horizontal scroll view with a simulated pointer and checks where its content ends up. A
 * test feeds pointer events to the event system, steps the driver so that frames run, then reads
 * the content's anchored x through X(). With 1200 of content in a 400 view, positions in range run
 * from 0 at the start to -800 at the end, so scrolling forward means a falling x. A parameterised
 * suite reuses the fixture to compare movement types when the content is pulled past its start.
 */
#include <string>
#include <vector>

#include "engine/ui/DragReceiver.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::ui::ScrollRect;
using Movement = ScrollRect::MovementType;

// Records the drag hooks the way a carousel that extends the scroll view would.
class RecordingScroll : public ScrollRect {
public:
    std::vector<std::string> calls;
    // The base hook runs first, so the scroll view has handled the event before the call is
    // recorded; without that call the override would replace the scrolling behaviour.
    void OnBeginDrag(engine::ui::PointerEventData& data) override {
        ScrollRect::OnBeginDrag(data);
        calls.push_back("begin");
    }
    void OnEndDrag(engine::ui::PointerEventData& data) override {
        ScrollRect::OnEndDrag(data);
        calls.push_back("end");
    }
};

// A 400 x 400 horizontal view at the screen's centre (x 300..700) over a 1200-wide content whose
// left edge starts at the view's left edge.
class Scroll : public uitest::UiTest {
public:
    Scroll() {
        engine::GameObject& view = AddImage("View", nullptr, {0, 0}, {400, 400}).GetGameObject();
        content = &Rect("Content", &view, {0, 0}, {1200, 400});
        // Both anchors sit at the middle of the view's left edge and the pivot at the content's
        // own left edge, so an anchored x of 0 lines the two edges up and X() reads directly as
        // the scroll offset.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = &view.AddComponent<RecordingScroll>();
        scroll->SetContent(content);
        scroll->SetVertical(false);
    }
    float X() const { return content->AnchoredPosition().x; }

    engine::RectTransform* content = nullptr;
    RecordingScroll* scroll = nullptr;
};

TEST_F(Scroll, ADragMovesTheContentThenInertiaDecays) {
    Events().PointerDown({600, 400});
    driver.Step();
    for (int i = 1; i <= 10; ++i) {
        Events().PointerMove({600.0f - 20.0f * i, 400});
        driver.Step();
    }
    // The drag starts once the pointer has passed the threshold (at 580) and follows it from there.
    EXPECT_NEAR(X(), -180.0f, 0.01f);
    // Velocity is read while the pointer is still down. Moving 20 pixels per 0.02 s frame is about
    // -1000 pixels a second, so -500 leaves room for smoothing.
    EXPECT_LT(scroll->Velocity().x, -500.0f);
    Events().PointerUp();

    // Larger than any real step, so the first glide frame passes the comparison with its
    // predecessor.
    float previousStep = 1e9f;
    float before = X();
    int frames = 0;
    for (; frames < 1000; ++frames) {
        driver.Step();
        // The check comes before the step is measured, because the frame in which the velocity
        // reaches zero need not move the content and would fail the test for a positive step.
        if (scroll->Velocity().x == 0.0f) break;
        float step = before - X();
        EXPECT_GT(step, 0.0f) << "frame " << frames;
        EXPECT_LT(step, previousStep) << "frame " << frames;
        previousStep = step;
        before = X();
    }
    EXPECT_LT(frames, 1000) << "the glide never stopped";
    EXPECT_EQ(scroll->calls, (std::vector<std::string>{"begin", "end"}));
    float rested = X();
    driver.Step(5);
    // Exact equality is intended: once at rest, nothing may write the position any more.
    EXPECT_EQ(X(), rested);
    EXPECT_LT(rested, -400.0f);
}

TEST_F(Scroll, GlidingRunsOnUnscaledTimeAndATouchStopsIt) {
    // A scale of zero stops scaled time, so any movement after the release must come from the
    // unscaled clock.
    device.Time().SetTimeScale(0.0f);
    driver.Drag({600, 400}, {400, 400}, 5);
    float released = X();
    driver.Step(3);
    EXPECT_LT(X(), released) << "a paused game's menus still scroll";
    // A press alone, with no drag following it, has to end the glide; the step lets the scroll
    // view handle it before the velocity is read.
    Events().PointerDown({500, 400});
    driver.Step();
    EXPECT_EQ(scroll->Velocity(), Vec2::Zero());
    float held = X();
    driver.Step(3);
    EXPECT_EQ(X(), held);
}

TEST_F(Scroll, WithoutInertiaTheContentStopsOnRelease) {
    scroll->SetInertia(false);
    driver.Drag({600, 400}, {400, 400}, 5);
    float released = X();
    driver.Step(5);
    EXPECT_EQ(X(), released);
}

// One row of the table: a movement type, the range allowed for x while the pointer holds the
// content past its start, and the x expected once it has settled.
struct EndCase {
    const char* name;
    Movement movement;
    // Where the content may be while the pointer pulls it 279 pixels right past its start.
    float maxDuringDrag;
    float minDuringDrag;
    float afterSettling;
};

class ScrollEnds : public Scroll, public testing::WithParamInterface<EndCase> {};

TEST_P(ScrollEnds, PullingPastTheStart) {
    const EndCase& c = GetParam();
    scroll->SetMovement(c.movement);
    // With inertia off, any movement after the release comes from the movement type itself, such
    // as the elastic return to 0, and not from a glide.
    scroll->SetInertia(false);
    Events().PointerDown({400, 400});
    driver.Step();
    for (int i = 1; i <= 10; ++i) {
        // The first move, to 431, passes the drag threshold and becomes the reference point. The
        // last reaches 710, so the pull counts 710 - 431 = 279 pixels, even though the pointer has
        // by then left the view's right edge at 700.
        Events().PointerMove({400.0f + 31.0f * i, 400});
        driver.Step();
    }
    EXPECT_LE(X(), c.maxDuringDrag);
    EXPECT_GE(X(), c.minDuringDrag);
    Events().PointerUp();
    driver.Step(100);
    EXPECT_NEAR(X(), c.afterSettling, 0.5f);
}

// Elastic may follow at most half of the pull, 279 / 2 = 139.5, and must return to 0. Clamped has
// equal bounds because it may not move at all. Unrestricted follows the full 279 and stays there.
INSTANTIATE_TEST_SUITE_P(Movements, ScrollEnds,
                         testing::Values(EndCase{"Elastic", Movement::Elastic, 139.5f, 1.0f, 0.0f},
                                         EndCase{"Clamped", Movement::Clamped, 0.0f, 0.0f, 0.0f},
                                         EndCase{"Unrestricted", Movement::Unrestricted, 279.5f, 278.5f, 279.0f}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(Scroll, NormalizedPositionMapsTheEnds) {
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
    // The hidden width is 1200 - 400 = 800, so 1 maps to -800 and 0.25 to -200.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(X(), -800.0f, 0.01f);
    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(X(), -200.0f, 0.01f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST_F(Scroll, ADragReceiverBesideTheViewHearsTheSameDrag) {
    auto& receiver = scroll->GetGameObject().AddComponent<engine::ui::DragReceiver>();
    std::vector<float> deltas;
    int begins = 0;
    int ends = 0;
    receiver.onBeginDrag.AddListener([&](const engine::ui::PointerEventData&) { ++begins; });
    receiver.onDrag.AddListener([&](const engine::ui::PointerEventData& d) { deltas.push_back(d.delta.x); });
    receiver.onEndDrag.AddListener([&](const engine::ui::PointerEventData&) { ++ends; });
    driver.Drag({600, 400}, {540, 400}, 3);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // 60 pixels in 3 moves give -20 each. Three entries mean that the move which starts the drag
    // is also reported as a drag.
    EXPECT_EQ(deltas, (std::vector<float>{-20, -20, -20}));
    EXPECT_LT(X(), 0.0f);
}

}  // namespace
