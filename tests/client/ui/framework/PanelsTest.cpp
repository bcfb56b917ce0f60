/*
 * Checks the small panel behaviours: two sliding lists, a content swap around a resize, a spinner,
 * a popup and the making of sprites from bytes. The tests with tweens share one pattern: they call
 * the component, look at what changes at once, then run the tween out with Settle and look at what
 * changes at its end. Which of the two moments a change belongs to is the main thing these tests
 * pin down.
 */
#include <cstdint>
#include <vector>

#include "client/ui/framework/GamePopupController.h"
#include "client/ui/framework/ImageUtility.h"
#include "client/ui/framework/PanelChanger.h"
#include "client/ui/framework/ShiftingOtherGames.h"
#include "client/ui/framework/ShiftingPlayNow.h"
#include "client/ui/framework/UIRotation.h"
#include "engine/image/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"

namespace {

class Panels : public uitest::UiTest {
public:
    // The target is a parameter because the tests animate different objects, and a tween is looked
    // up by the object it moves.
    void Settle(engine::Object* target) {
        driver.StepUntil([&] { return !engine::tween::IsTweening(target); }, 500);
    }
};

TEST_F(Panels, TheOtherGamesPanelSlidesBetweenBelowItsParentAndItsMiddle) {
    auto& parent = Rect("Grid", nullptr, {0, 0}, {800, 600});
    auto& panel = Rect("OtherGames", &parent.GetGameObject(), {0, 0}, {800, 200});
    auto& button = Rect("DropDown", &parent.GetGameObject(), {0, 0}, {50, 50});
    // x and z are not zero, so the checks below also show that the slide changes y alone.
    panel.SetLocalPosition({15, 0, 2});
    auto& shifting = panel.GetGameObject().AddComponent<ShiftingOtherGames>();
    shifting.parentRect = &parent;
    shifting.DropDownButton = &button;
    driver.Step();

    shifting.Hide();
    // Read before any frame has run: both moves hide the button at their start, and only the end
    // of the upward one brings it back.
    EXPECT_FALSE(button.GetGameObject().ActiveSelf()) << "hidden as the move down begins";
    Settle(&panel);
    // Half the parent's height plus the panel's own height is 300 + 200, which puts the hidden
    // panel at y -500. Shown, it sits at -300, half the parent's height below the middle.
    EXPECT_EQ(panel.LocalPosition(), engine::Vec3(15, -500, 2));

    shifting.Show();
    EXPECT_FALSE(button.GetGameObject().ActiveSelf());
    Settle(&panel);
    EXPECT_EQ(panel.LocalPosition(), engine::Vec3(15, -300, 2));
    EXPECT_TRUE(button.GetGameObject().ActiveSelf()) << "shown once the panel is up";
}

TEST_F(Panels, ThePlayNowArrowPointsTheWayTheListMovesNext) {
    auto& list = Rect("PlayNow", nullptr, {0, 0}, {300, 300});
    auto& up = Rect("Up", &list.GetGameObject(), {0, 0}, {10, 10}).GetGameObject();
    auto& down = Rect("Down", &list.GetGameObject(), {0, 0}, {10, 10}).GetGameObject();
    auto& shifting = list.GetGameObject().AddComponent<ShiftingPlayNow>();
    shifting.ArrowUP = &up;
    shifting.ArrowDown = &down;
    shifting.StartPosition = {0, -100, 0};
    shifting.EndPosition = {0, 100, 0};
    shifting.ShiftTime = 0.1f;

    shifting.Show();
    Settle(&list);
    EXPECT_EQ(list.LocalPosition(), engine::Vec3(0, 100, 0));
    // The list is now at its end position, so the next move is down and the down arrow is the one
    // to show.
    EXPECT_FALSE(up.ActiveSelf());
    EXPECT_TRUE(down.ActiveSelf());

    shifting.Hide();
    // Read before Settle: Hide turns the arrow as it starts, while Show turns it when the list
    // arrives.
    EXPECT_TRUE(up.ActiveSelf());
    EXPECT_FALSE(down.ActiveSelf());
    Settle(&list);
    EXPECT_EQ(list.LocalPosition(), engine::Vec3(0, -100, 0));
}

TEST_F(Panels, ASlideStoppedByTheNextOneNeverReportsItsEnd) {
    auto& list = Rect("PlayNow", nullptr, {0, 0}, {300, 300});
    auto& up = Rect("Up", &list.GetGameObject(), {0, 0}, {10, 10}).GetGameObject();
    auto& shifting = list.GetGameObject().AddComponent<ShiftingPlayNow>();
    shifting.ArrowUP = &up;
    shifting.EndPosition = {0, 100, 0};
    shifting.Show();
    // Three frames leave the upward move unfinished, so Hide has to stop it. If its end were still
    // reported, the up arrow would be switched off again.
    driver.Step(3);
    shifting.Hide();
    Settle(&list);
    EXPECT_TRUE(up.ActiveSelf()) << "the killed move up did not turn the arrow";
}

TEST_F(Panels, ThePanelChangerSwapsContentAroundAResize) {
    auto& parent = Rect("Panel", nullptr, {0, 0}, {400, 300});
    auto& old = Rect("Old", &parent.GetGameObject(), {0, 0}, {400, 300});
    auto& next = Rect("Next", &parent.GetGameObject(), {0, 0}, {600, 500});
    // Starts inactive, so that its activation can be put down to the changer.
    next.GetGameObject().SetActive(false);
    auto& changer = parent.GetGameObject().AddComponent<PanelChanger>();
    changer.ParentPanel = &parent;
    changer.ToDisable = &old;
    changer.ToEnable = &next;
    changer.Duration = 0.2f;

    changer.OnClickButton();
    EXPECT_FALSE(old.GetGameObject().ActiveSelf());
    // Three frames are less than the 0.2 s of the resize: the old content is gone at once, but the
    // new one waits until the parent has reached its size.
    driver.Step(3);
    EXPECT_FALSE(next.GetGameObject().ActiveSelf());
    Settle(&parent);
    // The parent grows from 400 x 300 to the size of the panel that is about to be enabled.
    EXPECT_EQ(parent.Size(), engine::Vec2(600, 500));
    EXPECT_TRUE(next.GetGameObject().ActiveSelf());
}

TEST_F(Panels, TheRotationTurnsByItsStepEveryFrame) {
    auto& spinner = Rect("Spinner", nullptr, {0, 0}, {50, 50});
    spinner.GetGameObject().AddComponent<UIRotation>().Rotation = {0, 0, -10};
    driver.Step(3);
    // Three steps of -10 make -30 degrees, which reads back as 330.
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 330.0f, 1e-3f);
    // One long frame of half a second still turns by a single step, from 330 to 320.
    device.Step(0.5);
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 320.0f, 1e-3f) << "whatever the frame's length";
}

TEST_F(Panels, ThePopupActionRunsOnlyOnce) {
    auto& popup = Rect("Popup", nullptr, {0, 0}, {400, 400});
    auto& root = Rect("Root", &popup.GetGameObject(), {0, 0}, {400, 400});
    int closes = 0;
    auto& close = AddButton("Close", &root.GetGameObject(), {150, 150}, {50, 50}, closes);
    auto& controller = popup.GetGameObject().AddComponent<GamePopupController>();
    controller.RootPanel = &root.GetGameObject();
    controller.CloseButton = &close;
    int actions = 0;

    controller.OnActiveButtonClick = [&] { ++actions; };
    controller.Show();
    controller.OnButtonClick();
    // No Show lies between the two calls, so the second must not run the action again.
    controller.OnButtonClick();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());

    // The popup can be shown again after its action has run; this time it is closed without using
    // the action.
    controller.Show();
    driver.Click("Popup/Root/Close");
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf()) << "the close button hides it";
    EXPECT_FALSE(root.GetGameObject().ActiveSelf());
}

TEST_F(Panels, SpritesFromBytesCoverTheDecodedPicture) {
    // The sides differ, so swapped width and height would show up in the rectangle. PNG is
    // lossless, so the pixel has to come back exactly.
    engine::Texture picture(3, 5, {10, 20, 30, 255});
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    auto sprite = ImageUtility::GetSpriteFromByte(png);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Rect(), (engine::SpriteRect{0, 0, 3, 5}));
    EXPECT_EQ(sprite->Pivot(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->GetTexture()->GetPixel(1, 1), (engine::Color32{10, 20, 30, 255}));

    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4};
    auto blank = ImageUtility::GetSpriteFromByte(garbage);
    ASSERT_NE(blank, nullptr) << "bytes that do not decode still give a sprite";
    // Undecodable input gives a 2 x 2 sprite, so a caller cannot detect the failure by testing for
    // null.
    EXPECT_EQ(blank->Rect(), (engine::SpriteRect{0, 0, 2, 2}));
}

}  // namespace
