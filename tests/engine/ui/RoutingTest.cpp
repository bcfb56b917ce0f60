/*
 * Checks which widget a pointer press reaches and when press and release make up a click. The
 * parameterised suite clicks one fixed point, the centre of the screen, after varying what lies
 * around the target button, so a case expects either 1 click or 0. The tests after it drive the
 * pointer in finer steps, for drags, throwing handlers and the polled mouse state. Clicks are
 * counted in local variables that AddButton's listener increments, which must therefore outlive
 * the clicking.
 */
#include <functional>
#include <ostream>
#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragReceiver.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using uitest::UiTest;

// The arrange function runs after the target is made, so what it adds under the same parent lies
// above the button unless it is reordered.
struct ClickCase {
    const char* name;
    // Builds what lies around the target button (at the screen's centre, 200 x 100).
    std::function<void(UiTest&, Button& target)> arrange;
    int expectedClicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickRouting : public UiTest, public testing::WithParamInterface<ClickCase> {};

// Centred and larger than the 200 x 100 target, so it covers both the button and the clicked
// point.
Image& Cover(UiTest& t, GameObject* parent = nullptr) { return t.AddImage("Blocker", parent, {0, 0}, {400, 400}); }

TEST_P(ClickRouting, ReachesOnlyTheTopmostLiveWidget) {
    int clicks = 0;
    Button& target = AddButton("Target", nullptr, {0, 0}, {200, 100}, clicks);
    GetParam().arrange(*this, target);
    // Clicks a point and not a path: Click throws for an inactive object, and some cases
    // deactivate the target and expect simply no click.
    driver.ClickAt({500, 400});
    EXPECT_EQ(clicks, GetParam().expectedClicks);
}

// Together the cases show that a hit stops at the topmost graphic that takes part in hit testing.
// Being transparent does not take a blocker out; being inactive, disabled, no raycast target or in
// a group that lets rays through does. A target that is hit must still be interactable to count
// the click.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRouting,
    testing::Values(
        ClickCase{"Plain", [](UiTest&, Button&) {}, 1},
        ClickCase{"ActiveBlockerAbove", [](UiTest& t, Button&) { Cover(t); }, 0},
        ClickCase{"InvisibleBlockerStillBlocks", [](UiTest& t, Button&) { Cover(t).SetColor(engine::Color::Clear()); },
                  0},
        ClickCase{"InactiveBlocker", [](UiTest& t, Button&) { Cover(t).GetGameObject().SetActive(false); }, 1},
        ClickCase{"BlockerNotARaycastTarget", [](UiTest& t, Button&) { Cover(t).SetRaycastTarget(false); }, 1},
        ClickCase{"BlockerImageDisabled", [](UiTest& t, Button&) { Cover(t).SetEnabled(false); }, 1},
        ClickCase{"BlockerDrawnBelow", [](UiTest& t, Button&) { Cover(t).GetGameObject().SetAsFirstSibling(); }, 1},
        ClickCase{"BlockerInGroupThatLetsThrough",
                  [](UiTest& t, Button&) {
                      GameObject& group = t.Rect("Group", nullptr, {0, 0}, {800, 800}).GetGameObject();
                      // The setting is on the parent and the blocker is put inside it, so the case
                      // shows that the group acts on what lies below it.
                      group.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                      Cover(t, &group);
                  },
                  1},
        ClickCase{"BlockerOnHigherCanvasMadeEarlier",
                  [](UiTest& t, Button&) {
                      // Putting the button's own canvas at -1 leaves the second root above it, so
                      // the order between canvases decides here and not the order of siblings.
                      t.Root()->AddComponent<engine::ui::Canvas>().SetSortingOrder(-1);
                      GameObject& top = engine::RectTransform::Create(t.device, "Overlay").GetGameObject();
                      Cover(t, &top);
                  },
                  0},
        ClickCase{"ButtonInactive", [](UiTest&, Button& b) { b.GetGameObject().SetActive(false); }, 0},
        ClickCase{"ButtonNotInteractable", [](UiTest&, Button& b) { b.SetInteractable(false); }, 0},
        ClickCase{"ButtonComponentDisabled", [](UiTest&, Button& b) { b.SetEnabled(false); }, 0},
        ClickCase{"ButtonInNonInteractableGroup",
                  [](UiTest& t, Button& b) {
                      // Set on the root, yet it switches off the button below it, which has no
                      // group of its own.
                      t.Root()->AddComponent<CanvasGroup>().SetInteractable(false);
                      (void)b;
                  },
                  0},
        ClickCase{"InnerGroupIgnoringParents",
                  [](UiTest& t, Button& b) {
                      t.Root()->AddComponent<CanvasGroup>().SetInteractable(false);
                      // The button's own group cuts it off from the root's, so the interactable
                      // setting above no longer reaches it.
                      b.GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
                  },
                  1},
        ClickCase{"LabelOverTheButton",
                  [](UiTest& t, Button& b) {
                      // The label is a child covering the whole button and is drawn over it; a
                      // click there still counts for the button.
                      t.Rect("Label", &b.GetGameObject(), {0, 0}, {200, 100})
                          .GetGameObject()
                          .AddComponent<engine::ui::Text>()
                          .SetText("OK");
                  },
                  1},
        ClickCase{"DisabledButtonAboveSwallowsTheClick",
                  [](UiTest& t, Button&) {
                      // Static because the button keeps using the counter after this function has
                      // returned: the click comes later, in the test body.
                      static int ignored = 0;
                      // Larger than the target and above it. Not being interactable, it does
                      // nothing with the click, but it does not pass it down to the target either.
                      t.AddButton("Over", nullptr, {0, 0}, {300, 300}, ignored).SetInteractable(false);
                  },
                  0},
        ClickCase{"ButtonShrunkToNothing",
                  [](UiTest&, Button& b) { b.GetTransform().SetLocalScale(engine::Vec3::Zero()); }, 0},
        ClickCase{"ButtonMovedAway",
                  [](UiTest&, Button& b) {
                      // The button now spans x 700 to 900, so the clicked point at x = 500 misses
                      // it.
                      static_cast<engine::RectTransform&>(b.GetTransform()).SetAnchoredPosition({300, 0});
                  },
                  0}),
    [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

class PointerRouting : public UiTest {};

TEST_F(PointerRouting, AClickNeedsPressAndReleaseOnTheSameWidget) {
    int clicks = 0;
    AddButton("Button", nullptr, {0, 0}, {200, 100}, clicks);
    // The button spans x 400 to 600, so one end of the drag is on it and the other is on the empty
    // canvas; the next line tries the reverse.
    driver.Drag({500, 400}, {900, 400}, 1);  // released off the button
    driver.Drag({900, 400}, {500, 400}, 1);  // pressed off the button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(driver.ClickAt({550, 420}), &driver.Get("Button"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, ADragPastTheThresholdIsNoClick) {
    int clicks = 0;
    AddButton("Button", nullptr, {0, 0}, {400, 100}, clicks);
    driver.Drag({500, 400}, {500 + engine::ui::EventSystem::kDragThreshold - 1, 400}, 3);
    EXPECT_EQ(clicks, 1) << "a small slip is still a click";
    // The button has no drag handler of its own, so give the canvas one.
    Root()->AddComponent<engine::ui::DragReceiver>();
    // Both ends lie on the button, which spans x 300 to 700, so a missing click can only come from
    // the movement having become a drag.
    driver.Drag({450, 400}, {550, 400}, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, AFailingHandlerIsLoggedAndRoutingGoesOn) {
    int clicks = 0;
    Button& button = AddButton("Button", nullptr, {0, 0}, {200, 100}, clicks);
    // Added after AddButton's counting listener. The id is kept so that the throwing listener
    // alone can be removed later.
    auto id = button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    driver.Click("Button");
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "boom"));
    button.onClick.RemoveListener(id);
    driver.Click("Button");
    // Both clicks are counted: the exception neither undid the first nor kept the second from
    // arriving.
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRouting, MouseButtonStateFollowsThePointerFrameByFrame) {
    Events().PointerDown({10, 20});
    // The queued press becomes readable with this frame, and the button counts as just pressed for
    // this frame alone.
    driver.Step();
    EXPECT_TRUE(engine::ui::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(engine::ui::Input::GetMouseButton(0));
    EXPECT_EQ(engine::ui::Input::MousePosition(), (Vec2{10, 20}));
    driver.Step();
    EXPECT_FALSE(engine::ui::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(engine::ui::Input::GetMouseButton(0));
    Events().PointerUp();
    driver.Step();
    EXPECT_TRUE(engine::ui::Input::GetMouseButtonUp(0));
    EXPECT_FALSE(engine::ui::Input::GetMouseButton(0));
    // The pointer stands for button 0; the others do not follow it.
    EXPECT_FALSE(engine::ui::Input::GetMouseButton(1));
}

}  // namespace
