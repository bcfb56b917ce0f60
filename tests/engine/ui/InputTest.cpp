/*
 * Covers the polled side of input: keys, mouse buttons, the wheel, typed text and axes as a
 * component would read them in its Update. Events queued through Events() become readable in the
 * frame run by the next Step, and the "went down" and "went up" answers hold for that one frame.
 * The joystick tests feed the same axes from pointer drags and from simulated ones, which act at
 * once without a frame. Expected values come from the 1000 x 800 screen, whose centre is (500,
 * 400).
 */
#include "engine/Behaviour.h"
#include "engine/ui/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::ui::Input;
using engine::ui::KeyCode;

// Counts, in its Update, the frames in which the back key went down.
class BackListener : public engine::Behaviour {
public:
    int downs = 0;
    int held = 0;

protected:
    void Update() override {
        // Asked once per frame, so downs counts presses seen and held counts frames with the key
        // down. If both are 1, the press was seen and was gone by the next Update.
        if (Input::GetKeyDown(KeyCode::Escape)) ++downs;
        if (Input::GetKey(KeyCode::Escape)) ++held;
    }
};

class Keys : public uitest::UiTest {};

TEST_F(Keys, BackReachesGetKeyDownForExactlyOneFrame) {
    auto& listener = Root()->AddComponent<BackListener>();
    driver.Step();
    driver.PressBack();
    // The press can be read straight after PressBack, with no Step between, unlike a key queued
    // through Events().
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    driver.Step(3);
    EXPECT_EQ(listener.downs, 1);
    EXPECT_EQ(listener.held, 1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(Keys, AHeldKeyGoesDownOnceAndUpOnce) {
    Events().KeyDown(KeyCode::LeftShift);
    Events().KeyDown(KeyCode::LeftShift);  // a repeat while held is not a new press
    driver.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    driver.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    Events().KeyUp(KeyCode::LeftShift);
    // In the frame of the release GetKeyUp is true and GetKey already false; one frame later both
    // are false.
    driver.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    driver.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftShift));
}

TEST_F(Keys, MouseButtonsAndTheWheelLastOneFrame) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        Events().MouseButtonDown(button);
        driver.Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(button));
        EXPECT_TRUE(Input::GetMouseButton(button));
        // The left button must stay untouched by the others, since it is tied to the pointer.
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        driver.Step();
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
        EXPECT_TRUE(Input::GetMouseButton(button));
        Events().MouseButtonUp(button);
        driver.Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(button));
        EXPECT_FALSE(Input::GetMouseButton(button));
    }
    // The left button is the pointer: a tap presses where the pointer is.
    Events().PointerMove({300, 200});
    // Press and release are queued together but spread over two frames: the first Step shows the
    // button going down and the second shows it going up. In a single frame a polling component
    // could miss the press.
    Events().TapMouseButton(0);
    driver.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (engine::Vec2{300, 200}));
    driver.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A button number out of range is reported in the log at once and changes no state. This
    // accounts for the single warning counted at the end of the test.
    Events().MouseButtonDown(7);
    EXPECT_TRUE(device.Log().Contains("no mouse button 7"));
    EXPECT_FALSE(Input::GetMouseButton(7));

    const char* wheel = engine::ui::EventSystem::kScrollWheelAxis;
    EXPECT_EQ(Input::GetAxis(wheel), 0.0f);
    // Scrolls queued within one frame add up, 0.1 + 0.2 = 0.3, and the axis falls back to zero a
    // frame later.
    Events().Scroll(0.1f);
    Events().Scroll(0.2f);
    EXPECT_EQ(Input::GetAxis(wheel), 0.0f);  // read in the next frame
    driver.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis(wheel), 0.3f);
    driver.Step();
    EXPECT_EQ(Input::GetAxis(wheel), 0.0f);
    EXPECT_EQ(device.Log().Count(engine::LogLevel::Warning), 1u);  // the wheel is a known axis
}

TEST_F(Keys, TypedTextIsThisFramesInputString) {
    Events().TypeText("q7 ");
    driver.Step();
    EXPECT_EQ(Input::InputString(), "q7 ");
    driver.Step();
    EXPECT_EQ(Input::InputString(), "");
}

// A stick 200 x 200 at the screen's centre (500, 400) with a range of 50 pixels.
class Stick : public uitest::UiTest {
public:
    Stick() {
        engine::GameObject& object = AddImage("Stick", nullptr, {0, 0}, {200, 200}).GetGameObject();
        handle = &Rect("Handle", &object, {0, 0}, {40, 40});
        stick = &object.AddComponent<engine::ui::Joystick>();
        // Set before any drag, as it scales the axes: an axis is the offset from the centre
        // divided by 50.
        stick->SetMovementRange(50);
        stick->SetHandle(handle);
    }
    engine::ui::Joystick* stick = nullptr;
    engine::RectTransform* handle = nullptr;
};

TEST_F(Stick, DragsDriveTheAxesWithinTheRange) {
    // 25 pixels right of the centre, half the range, so the horizontal axis reads 0.5.
    Events().PointerDown({525, 400});
    driver.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Events().PointerMove({500, 300});  // 100 down: held at the range
    driver.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    // The knob stops at the range although the pointer is 100 pixels away, so knob and axes agree.
    EXPECT_EQ(handle->AnchoredPosition(), (engine::Vec2{0, -50}));
    Events().PointerUp();
    driver.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    // Letting go brings the knob back to the centre as well as zeroing the axes.
    EXPECT_EQ(handle->AnchoredPosition(), engine::Vec2::Zero());
}

TEST_F(Stick, SimulatedDragAndReleaseAtAScreenPositionMoveTheKnobLikeAFinger) {
    EXPECT_EQ(stick->StickScreenPosition(), (engine::Vec2{500, 400}));
    // The offset is (-20, 10), which over the range of 50 gives -0.4 and 0.2.
    stick->SimulateDrag({480, 410});  // at once, without a frame
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.4f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.2f);
    EXPECT_EQ(stick->StickScreenPosition(), (engine::Vec2{480, 410}));
    stick->SimulateDrag({500, 1000});  // far above: held at the range
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(stick->StickScreenPosition(), (engine::Vec2{500, 450}));
    EXPECT_EQ(handle->AnchoredPosition(), (engine::Vec2{0, 50}));
    // A frame without a pressed pointer must not be taken for a release, or a simulated drag would
    // last no longer than one frame.
    driver.Step();  // nothing pressed by a person: the simulated drag holds
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    stick->SimulateRelease();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(stick->StickScreenPosition(), (engine::Vec2{500, 400}));
}

TEST_F(Stick, UnknownAxesReadZeroAndAreReportedOnce) {
    // The fixture's joystick makes this axis known, so reading it at rest adds no warning; the one
    // counted below belongs to "Jump", though that is read twice.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(device.Log().Count(engine::LogLevel::Warning), 1u);
    // Set out of range on purpose: 7 reads back as 1.
    Events().SetAxis("Horizontal", 7.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

}  // namespace
