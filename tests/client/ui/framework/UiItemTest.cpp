/*
 * Checks the life of a window or subwindow from Show to Shown and from Hide to Hidden, with a
 * blocker image that takes the clicks in between. An item is initiated first, then shown or
 * hidden, and it reports its end in a later frame even if there is nothing to animate. The tests
 * record the events as strings and compare the whole list, which catches a missing, doubled or
 * misplaced event. The later tests put subwindows under a window and check how the current one is
 * replaced.
 */
#include <string>
#include <vector>

#include "client/ui/framework/PopupWindowScreen.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "client/ui/framework/FrameworkFixture.h"

namespace {

using frameworktest::FrameworkTest;
using frameworktest::WindowA;
using frameworktest::WindowB;
using Strings = std::vector<std::string>;

class Item : public FrameworkTest {
public:
    // A window whose content is one button, initiated on its own as the manager would.
    WindowA& Window(float animationSeconds) {
        auto& window = AddWindow<WindowA>("Window", animationSeconds);
        // Added before Initiate, because the blocker is appended as the last child and can cover
        // only what comes before it.
        AddButton("Content", &window.GetGameObject(), {0, 0}, {200, 100}, clicks);
        // Recording starts before the window can be shown, so no event is missed.
        Record(window);
        window.Initiate(*manager);
        return window;
    }
    int clicks = 0;
};

TEST_F(Item, InitiateLaysATransparentBlockerOverTheContentThatCatchesNothing) {
    WindowA& window = Window(0.0f);
    engine::GameObject& object = window.GetGameObject();
    // Child 0 is the content and child 1 the blocker, which as the later sibling lies on top.
    ASSERT_EQ(object.ChildCount(), 2u);
    engine::GameObject* blocker = object.GetChild(1);
    EXPECT_EQ(blocker->Name(), "RaycastBlocker");
    EXPECT_EQ(window.Blocker(), blocker->GetComponent<engine::ui::Image>());
    auto* rect = engine::RectTransform::Of(*blocker);
    // Anchors from (0, 0) to (1, 1) with a size delta of zero stretch the blocker over the whole
    // window, whatever its size.
    EXPECT_EQ(rect->AnchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), engine::Vec2(1, 1));
    EXPECT_EQ(rect->SizeDelta(), engine::Vec2(0, 0));
    EXPECT_EQ(window.Blocker()->GetColor(), engine::Color::Clear());
    // Off while the window rests; otherwise the invisible image would take every click meant for
    // the content.
    EXPECT_FALSE(window.Blocker()->RaycastTarget());
    EXPECT_EQ(window.ShowableManager(), manager);
}

TEST_F(Item, TheBlockerSwallowsClicksWhileTheWindowAnimates) {
    WindowA& window = Window(0.5f);
    window.Show(nullptr);
    EXPECT_TRUE(window.Animating());
    // The click finds the blocker in front of the button, so it returns null and the counter stays
    // at 0.
    EXPECT_EQ(driver.Click("Window/Content"), nullptr);
    EXPECT_EQ(clicks, 0);

    ASSERT_TRUE(driver.StepUntil([&] { return !window.Animating(); }, 100));
    EXPECT_NE(driver.Click("Window/Content"), nullptr);
    EXPECT_EQ(clicks, 1);
}

// With no animation items, or no Animatable at all, an item still finishes on the next frame.
TEST_F(Item, AnItemWithoutAnimationFinishesOnTheNextFrame) {
    for (bool withAnimatable : {true, false}) {
        SCOPED_TRACE(withAnimatable ? "empty animation list" : "no Animatable");
        events.clear();
        WindowA& window = Window(0.0f);
        if (!withAnimatable) {
            // The window has already found its Animatable, so it is initiated a second time to
            // make it look again and log that there is none.
            device.DestroyImmediate(window.GetAnimatable());
            window.Initiate(*manager);
            EXPECT_TRUE(LogHas("Can'r find componnent Animatable in Window"));
        }
        window.Show(nullptr);
        // Still animating right after Show: the end comes with the next frame and not inside the
        // call, so a caller has time to react before Shown is raised.
        EXPECT_TRUE(window.Animating());
        EXPECT_TRUE(window.Blocker()->RaycastTarget());
        driver.Step();
        EXPECT_EQ(events, (Strings{"Shown Window"}));
        EXPECT_FALSE(window.Animating());
        EXPECT_FALSE(window.Blocker()->RaycastTarget());

        window.Hide();
        driver.Step();
        EXPECT_EQ(events, (Strings{"Shown Window", "Hidden Window"}));
        EXPECT_FALSE(window.GetGameObject().ActiveSelf());
        // Removed at once, since the next round builds another object with the same name.
        device.DestroyImmediate(&window.GetGameObject());
    }
}

// The last tween's end and the element's wait both report the end of an animation; whichever
// comes first, one show gives one Shown and one hide one Hidden.
class Ends : public Item {
public:
    // The wait keeps the length the Animatable worked out first, so changing the tween's length
    // afterwards decides which end comes first. Equal lengths: the tween ends first.
    WindowA& Window(float waitSeconds, float tweenSeconds) {
        // waitSeconds has to be above 0: AddWindow adds an item only then, and the item at index 0
        // is changed below.
        WindowA& window = Item::Window(waitSeconds);
        // Called for its side effect: the duration is worked out and kept now, before the tween's
        // time is changed.
        window.GetAnimatable()->GetDuration();
        window.GetAnimatable()->_animatedItems[0].Time = tweenSeconds;
        return window;
    }
};

TEST_F(Ends, EachShowAndHideFinishesExactlyOnce) {
    struct Case {
        const char* name;
        float tweenSeconds;
    };
    // The wait is 0.3 s in both cases. A tween of 0.3 s ends first; one of 0.5 s reports its end
    // 0.2 s after the wait has already finished the item.
    for (Case c : {Case{"tween first", 0.3f}, Case{"wait first", 0.5f}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        WindowA& window = Window(0.3f, c.tweenSeconds);
        window.Show(nullptr);
        // Forty frames have to outlast the longer tween too, so that the second end has really
        // come before the events are compared.
        driver.Step(40);
        window.Hide();
        driver.Step(40);
        EXPECT_EQ(events, (Strings{"Shown Window", "Hidden Window"}));
        device.DestroyImmediate(&window.GetGameObject());
    }
}

TEST_F(Ends, ALateEndOfAFinishedHideLeavesTheNextShowAlone) {
    // The hide is finished by the wait at 0.3 s, while its tween would run until 0.5 s. By then
    // the window is being shown again, and that late end must neither finish the new show nor
    // deactivate the window.
    WindowA& window = Window(0.3f, 0.5f);
    window.Show(nullptr);
    driver.Step(40);
    events.clear();
    // Shown again as soon as it has hidden, as the manager does for the current window.
    auto again = window.Hidden.Add([&](const UiEventArgs&) { window.Show(nullptr); });
    window.Hide();
    ASSERT_TRUE(driver.StepUntil([&] { return !events.empty(); }, 40));
    // The listener goes after one use, so a further Hidden would stay in the list as an error
    // instead of starting another show.
    again.Reset();
    driver.Step(40);
    EXPECT_EQ(events, (Strings{"Hidden Window", "Shown Window"}));
    EXPECT_TRUE(window.GetGameObject().ActiveSelf());
}

TEST_F(Item, AHideDuringTheShowRestartsAsAHideAndAShowDuringTheHideIsIgnored) {
    WindowA& window = Window(0.3f);
    window.Show(nullptr);
    driver.Step(3);
    // The show is cut off after three frames, so its Shown is never raised. The Show three frames
    // later meets a running hide and has no effect, which leaves Hidden as the only event.
    window.Hide();
    driver.Step(3);
    window.Show(nullptr);
    ASSERT_TRUE(driver.StepUntil([&] { return !window.GetGameObject().ActiveSelf(); }, 40));
    driver.Step(40);
    EXPECT_EQ(events, (Strings{"Hidden Window"}));
    // -800 is the y that AddWindow gives as the start of the slide.
    EXPECT_EQ(engine::RectTransform::Of(window.GetGameObject())->AnchoredPosition(), engine::Vec2(0, -800))
        << "the hide played back to the start";
}

TEST_F(Item, ShowOfAShownItemAndHideOfAnInactiveOneDoNothing) {
    WindowA& window = Window(0.0f);
    // The window starts inactive, so this Hide must not raise Hidden.
    window.Hide();
    window.Show(nullptr);
    driver.Step(2);
    // The window is already up. A restart would set Animating and add a second Shown.
    window.Show(nullptr);
    EXPECT_FALSE(window.Animating());
    driver.Step(2);
    EXPECT_EQ(events, (Strings{"Shown Window"}));
}

// Sets up a shown window with two inactive subwindows. The items are added before Initiate so that
// the window can find them, and the events are cleared once the window is up, so the tests see
// only what they cause themselves.
class Subwindows : public FrameworkTest {
public:
    // Two separate types, because a window finds its subwindows by type.
    class First : public PopupWindowScreen {};
    class Second : public PopupWindowScreen {};

    Subwindows() {
        window = &AddWindow<WindowA>("Window");
        first = &AddItem<First>("First");
        second = &AddItem<Second>("Second");
        Record(*first);
        Record(*second);
        Initiate();
        manager->Show<WindowA>();
        driver.Step(2);
        events.clear();
    }
    template <class T>
    T& AddItem(const std::string& name) {
        auto& rect = Rect(name, &window->GetGameObject(), {0, 0}, {200, 200});
        // Switched off before the component is added, as AddWindow does for windows.
        rect.GetGameObject().SetActive(false);
        return rect.GetGameObject().AddComponent<T>();
    }

    WindowA* window = nullptr;
    First* first = nullptr;
    Second* second = nullptr;
};

TEST_F(Subwindows, ShowingOneHidesTheCurrentOneWithoutWaiting) {
    window->Show<First>();
    driver.Step(2);
    window->Show<Second>();
    // Read before any frame: the old subwindow is still hiding while the new one is already active
    // and current, so both are on the screen for a while.
    EXPECT_TRUE(first->Animating()) << "hiding";
    EXPECT_TRUE(Active(*second)) << "already showing";
    EXPECT_EQ(window->CurrentSubwindow(), second);
    driver.Step(2);
    EXPECT_EQ(events, (Strings{"Shown First", "Hidden First", "Shown Second"}));
}

TEST_F(Subwindows, HidingTheWindowHidesItsCurrentSubwindow) {
    window->Show<First>();
    driver.Step(2);
    window->Hide();
    driver.Step(2);
    EXPECT_FALSE(Active(*window));
    // Hiding the window also clears its current subwindow, so showing the window again does not
    // bring First back.
    EXPECT_EQ(window->CurrentSubwindow(), nullptr);
    window->Show(nullptr);
    driver.Step(2);
    EXPECT_FALSE(Active(*first));
}

TEST_F(Subwindows, HideOfOneLeavesTheCurrentOneAndFailuresAreLogged) {
    window->Show<First>();
    driver.Step(2);
    window->Hide<First>();
    driver.Step(2);
    EXPECT_FALSE(Active(*first));
    // Hiding by type deactivates the subwindow but leaves it as the current one, unlike a Hide of
    // the whole window.
    EXPECT_EQ(window->CurrentSubwindow(), first);

    // No subwindow of this type exists. Both calls have to return normally and leave their trace
    // in the log.
    window->Show<frameworktest::Unregistered>();
    EXPECT_TRUE(LogHas("Menu window :: Unable to show frameworktest::Unregistered"));
    window->Hide<frameworktest::Unregistered>();
    EXPECT_TRUE(LogHas("UIManager :: Could not hide window of type frameworktest::Unregistered: std::out_of_range. "));
}

TEST_F(Subwindows, ADuplicateSubwindowTypeIsDestroyedWithTheWindowNamed) {
    // The window was initiated in the constructor, so the copy is met only by the second Initiate.
    // The log names the copy, so it is the later object that goes.
    AddItem<First>("Copy");
    window->Initiate();
    EXPECT_TRUE(LogHas("Window (frameworktest::WindowA) :: Found duplicate object: Copy. Destroying the duplicate."));
}

}  // namespace
