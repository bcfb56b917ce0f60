/*
 * Runs tweens on rectangles, graphics and canvas groups against the device's manual clock and
 * checks the values they leave behind. Because a frame has a fixed length, a test can step to an
 * exact point in a tween, such as halfway or the end, and compare numbers.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiTweens.h"

namespace {

using engine::Vec2;
using engine::tween::Ease;
using namespace engine::ui;

// The device's manual clock steps 0.02 s: 50 frames make a second.
class UiTweening : public uitest::UiTest {
public:
    UiTweening() { panel = &Rect("Panel", nullptr, {0, 0}, {200, 100}); }
    engine::RectTransform* panel = nullptr;
};

TEST_F(UiTweening, AnchoredPositionReachesItsEndExactlyOnTime) {
    int completions = 0;
    TweenAnchoredPosition(panel, {300, -40}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    driver.Step(25);
    // 25 frames are 0.5 s, half of a linear tween. A tolerance is allowed midway, but the end
    // value below must be hit exactly, without accumulated rounding error.
    EXPECT_TRUE(Vec2::Approximately(panel->AnchoredPosition(), {150, -20}, 1e-3f));
    driver.Step(25);
    EXPECT_EQ(panel->AnchoredPosition(), (Vec2{300, -40}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine::tween::IsTweening(panel));
}

TEST_F(UiTweening, OneAxisLeavesTheOtherFree) {
    TweenAnchoredPositionX(panel, 100, 0.5f);
    driver.Step(5);
    // Writes y in the middle of the tween. A tween that stored and wrote back the whole vector
    // would overwrite the 77 on its next frame.
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, 77});
    // Together with the first 5 this makes 30 frames, or 0.6 s, which is past the 0.5 s duration.
    driver.Step(25);
    EXPECT_EQ(panel->AnchoredPosition(), (Vec2{100, 77}));
}

TEST_F(UiTweening, SizeTweensKeepEdgeAnchoredChildrenAtTheirEdges) {
    auto& badge = engine::RectTransform::Create(device, "Badge", &panel->GetGameObject());
    // Both anchors are at the parent's top right corner, so the badge follows that corner with a
    // constant offset of (-5, -5) while the panel grows.
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetAnchoredPosition({-5, -5});
    TweenSize(panel, {400, 300}, 0.2f);
    driver.Step(10);
    EXPECT_EQ(panel->Size(), (Vec2{400, 300}));
    EXPECT_EQ(badge.AnchoredPosition(), (Vec2{-5, -5}));
    TweenSizeDelta(panel, {50, 50}, 0.2f);
    driver.Step(10);
    EXPECT_EQ(panel->SizeDelta(), (Vec2{50, 50}));
}

TEST_F(UiTweening, FadesImagesTextsAndGroups) {
    Image& image = panel->GetGameObject().AddComponent<Image>();
    Text& text = Rect("Label", nullptr, {0, 0}, {10, 10}).GetGameObject().AddComponent<Text>();
    // The group sits on the canvas root, above both the image and the label, so its alpha
    // multiplies into what either one shows.
    CanvasGroup& group = Root()->AddComponent<CanvasGroup>();
    image.SetColor({1, 0, 0, 1});
    TweenFade(&image, 0.0f, 0.4f);
    TweenFade(&text, 0.5f, 0.4f);
    TweenFade(&group, 0.25f, 0.4f);
    driver.Step(20);
    // Only alpha may change; the red channel has to survive the fade.
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(text.GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(image.VisibleAlpha(), 0.0f);
    // The label's own 0.5 times the group's 0.25.
    EXPECT_FLOAT_EQ(text.VisibleAlpha(), 0.125f);
}

TEST_F(UiTweening, ADestroyedTargetStopsItsTweenQuietly) {
    int completions = 0;
    TweenAnchoredPosition(panel, {300, 0}, 1.0f).OnComplete([&] { ++completions; });
    driver.Step(10);
    device.Destroy(&panel->GetGameObject());
    // With the 10 frames before it this runs well past the tween's 50, so a completion callback
    // that still fired would be counted.
    driver.Step(60);
    EXPECT_EQ(completions, 0);
    // The cast picks one of the TweenFade overloads, since a bare nullptr would fit several. The
    // call returns an invalid handle and logs a warning.
    EXPECT_FALSE(TweenFade(static_cast<Graphic*>(nullptr), 0.0f, 1.0f).IsValid());
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "TweenFade of nothing is refused"));
}

TEST_F(UiTweening, KillByTheRectStopsItsTweens) {
    TweenAnchoredPosition(panel, {300, 0}, 1.0f);
    TweenSize(panel, {10, 10}, 1.0f);
    driver.Step(5);
    EXPECT_TRUE(engine::tween::IsTweening(panel));
    // Tweens are found by the rectangle they act on, so one call ends both the position and the
    // size tween and returns how many it stopped.
    EXPECT_EQ(engine::tween::Kill(panel), 2u);
    Vec2 at = panel->AnchoredPosition();
    driver.Step(10);
    EXPECT_EQ(panel->AnchoredPosition(), at);
}

}  // namespace
