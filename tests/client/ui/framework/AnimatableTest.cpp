/*
 * Checks how an Animatable turns its list of items into tweens: the total duration, the item that
 * counts as last, the values that Show and Hide reach, and which completion callback runs. The
 * fixture puts one Animatable on a panel. The playback tests fill _animatedItems before they call
 * Show, then step frames by count or until the panel has no tween left, and read the transforms
 * back.
 */
#include <string>
#include <vector>

#include "client/ui/framework/Animatable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"

namespace {

using Item = Animatable::Item;

class AnimatableTest : public uitest::UiTest {
public:
    AnimatableTest() {
        panel = &Rect("Panel", nullptr, {0, 0}, {400, 300});
        animatable = &panel->GetGameObject().AddComponent<Animatable>();
    }
    // Steps until the tweens of the panel have played out.
    void Settle() {
        // Watches tweens on the panel alone, so a test that animates another object steps a fixed
        // number of frames instead.
        driver.StepUntil([&] { return !engine::tween::IsTweening(panel); }, 500);
    }

    engine::RectTransform* panel = nullptr;
    Animatable* animatable = nullptr;
};

TEST_F(AnimatableTest, TheDurationIsTheLatestEndAndTheFirstItemToReachIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> delayAndTime;
        float duration;
        int latest;
    };
    // An item ends at Delay + Time. In "the delay counts" the ends are 1.0, 1.1 and 0.5, so the
    // duration is 1.1 and the index 1; in the tie they are 0.5, 1.5 and 1.5, and index 1 wins over
    // 2. An empty list also answers index 0, so that index alone does not prove that an item
    // exists.
    const std::vector<Case> cases = {
        {"no items", {}, 0.0f, 0},
        {"all ending at 0", {{0.0f, 0.0f}, {0.0f, 0.0f}}, 0.0f, 0},
        {"one item", {{0.25f, 1.0f}}, 1.25f, 0},
        {"the delay counts", {{0.0f, 1.0f}, {0.6f, 0.5f}, {0.2f, 0.3f}}, 1.1f, 1},
        {"a tie keeps the first", {{0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}}, 1.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new component for each case keeps the items of the case before out of the sum.
        Animatable& subject = panel->GetGameObject().AddComponent<Animatable>();
        for (auto [delay, time] : c.delayAndTime) {
            Item item;
            item.Delay = delay;
            item.Time = time;
            subject._animatedItems.push_back(item);
        }
        EXPECT_FLOAT_EQ(subject.GetDuration(), c.duration);
        EXPECT_EQ(subject.LatestFinishingTween(), c.latest);
    }
}

TEST_F(AnimatableTest, ShowPlaysFromTheFromValuesAndHideBack) {
    Item item;
    item.Target = panel;
    item.TreatAsRectTransform = true;
    // x and y end up in AnchoredPosition, which has no z, so the 7 plays no part in the checks
    // below.
    item.MoveFromLocal = {0, -500, 7};
    item.MoveToLocal = {100, 50, 7};
    item.ScaleFrom = {0.5f, 0.5f, 1};
    item.ScaleTo = {1, 1, 1};
    item.Time = 0.2f;
    // A linear ease cannot overshoot, so x stays between 0 and 100 while the tween runs, which the
    // mid-way checks rely on.
    item.Ease = engine::tween::Ease::Linear;
    animatable->_animatedItems.push_back(item);
    int completions = 0;

    animatable->Show([&] { ++completions; });
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(0, -500)) << "placed at the start at once";
    EXPECT_EQ(panel->LocalScale(), engine::Vec3(0.5f, 0.5f, 1));
    driver.Step(5);
    EXPECT_GT(panel->AnchoredPosition().x, 0.0f) << "on its way";
    EXPECT_LT(panel->AnchoredPosition().x, 100.0f);
    Settle();
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(panel->LocalScale(), engine::Vec3(1, 1, 1));
    // The item both moves and scales, yet the callback runs once, not once per tween.
    EXPECT_EQ(completions, 1);

    animatable->Hide([&] { ++completions; });
    Settle();
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(0, -500));
    EXPECT_EQ(panel->LocalScale(), engine::Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(completions, 2);
}

TEST_F(AnimatableTest, APlainTransformMovesItsLocalPositionWithTheDelay) {
    auto* cube = device.CreateObject("Cube");
    Item item;
    // TreatAsRectTransform keeps its default here, so the move is applied to LocalPosition and z
    // counts.
    item.Target = &cube->GetTransform();
    item.MoveFromLocal = {0, 0, 0};
    item.MoveToLocal = {0, 0, 10};
    item.Delay = 0.1f;
    item.Time = 0.1f;
    animatable->_animatedItems.push_back(item);

    animatable->Show(nullptr);
    // Four frames fall within the 0.1 s delay; the ten after them carry the cube past its end at
    // 0.2 s.
    driver.Step(4);
    EXPECT_EQ(cube->GetTransform().LocalPosition(), engine::Vec3(0, 0, 0)) << "still in its delay";
    driver.Step(10);
    EXPECT_EQ(cube->GetTransform().LocalPosition(), engine::Vec3(0, 0, 10));
}

TEST_F(AnimatableTest, OnlyTheLatestItemCompletesAndOnlyWhenItMoves) {
    auto& other = Rect("Other", nullptr, {0, 0}, {10, 10});
    Item early;
    early.Target = &other;
    early.MoveToLocal = {10, 0, 0};
    early.Time = 0.1f;
    Item late;
    late.Target = panel;
    late.ScaleFrom = {0, 0, 0};
    late.ScaleTo = {1, 1, 1};
    late.Time = 0.3f;
    // The ends are 0.1 and 0.3, so the callback belongs to the second item. That one has no move
    // to carry it, and the move of the first item does not stand in for it.
    animatable->_animatedItems = {early, late};
    int completions = 0;

    animatable->Show([&] { ++completions; });
    // Forty frames go well past 0.3 s, so a count of 0 cannot mean that the end is still to come.
    driver.Step(40);
    EXPECT_EQ(panel->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(completions, 0) << "the latest item only scales, so nothing reports the end";
}

TEST_F(AnimatableTest, AHideDuringTheShowJumpsTheShowToItsEndWithoutItsCompletion) {
    Item item;
    item.Target = panel;
    item.TreatAsRectTransform = true;
    item.MoveFromLocal = {0, -500, 0};
    item.Time = 0.5f;
    animatable->_animatedItems.push_back(item);
    std::vector<std::string> completions;

    animatable->Show([&] { completions.push_back("show"); });
    driver.Step(3);
    // Three frames into a 0.5 s show the panel is still on its way up. Hide first puts it at the
    // end of the show, y 0, and then plays back to y -500; the callback of the cut-off show is
    // dropped.
    animatable->Hide([&] { completions.push_back("hide"); });
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(0, 0)) << "the hide starts from the shown place";
    Settle();
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vec2(0, -500));
    EXPECT_EQ(completions, (std::vector<std::string>{"hide"}));
}

}  // namespace
