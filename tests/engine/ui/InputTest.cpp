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
        if (Input::GetKeyDown(KeyCode::Escape)) ++downs;
        if (Input::GetKey(KeyCode::Escape)) ++held;
    }
};

class Keys : public uitest::UiTest {};

TEST_F(Keys, BackReachesGetKeyDownForExactlyOneFrame) {
    auto& listener = Root()->AddComponent<BackListener>();
    driver.Step();
    driver.PressBack();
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
    driver.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    driver.Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftShift));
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
        stick->SetMovementRange(50);
        stick->SetHandle(handle);
    }
    engine::ui::Joystick* stick = nullptr;
    engine::RectTransform* handle = nullptr;
};

TEST_F(Stick, DragsDriveTheAxesWithinTheRange) {
    Events().PointerDown({525, 400});
    driver.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    Events().PointerMove({500, 300});  // 100 down: held at the range
    driver.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(handle->AnchoredPosition(), (engine::Vec2{0, -50}));
    Events().PointerUp();
    driver.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(handle->AnchoredPosition(), engine::Vec2::Zero());
}

TEST_F(Stick, UnknownAxesReadZeroAndAreReportedOnce) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(device.Log().Count(engine::LogLevel::Warning), 1u);
    Events().SetAxis("Horizontal", 7.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

}  // namespace
