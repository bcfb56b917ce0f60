/*
 * Drives the widget driver over a small tree: looking widgets up by path, reading labels, stepping
 * frames and clicking. GoogleTest makes a new fixture object per test, so the constructor builds
 * the same tree afresh and no test sees another's changes. Lookups report a miss as a null
 * pointer, while reads and clicks throw DriverError, and the tests hold the two behaviours apart.
 */
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::ui::DriverError;

// MainWindow/Header/Balance under the canvas, plus a hidden Popup/Balance made before it.
class Driving : public uitest::UiTest {
public:
    Driving() {
        // Two objects are named Balance, and the hidden one comes first, so a lookup by bare name
        // must pass over it to reach the one in the window.
        engine::GameObject& popup = Rect("Popup", nullptr, {0, 0}, {100, 100}).GetGameObject();
        Rect("Balance", &popup, {0, 0}, {10, 10}).GetGameObject().AddComponent<engine::ui::Text>().SetText("hidden");
        popup.SetActive(false);
        engine::GameObject& window = Rect("MainWindow", nullptr, {0, 0}, {800, 600}).GetGameObject();
        engine::GameObject& header = Rect("Header", &window, {0, 250}, {800, 100}).GetGameObject();
        auto& balance = Rect("Balance", &header, {0, 0}, {200, 50}).GetGameObject().AddComponent<engine::ui::Text>();
        balance.SetText("<b>12.50</b>");
    }
};

TEST_F(Driving, FindsByNameOrPathAndInactiveOnlyWhenAsked) {
    EXPECT_EQ(driver.Find("Balance"), &driver.Get("MainWindow/Header/Balance"));
    EXPECT_EQ(driver.Find("Canvas/MainWindow/Header/Balance"), driver.Find("Header/Balance"));
    EXPECT_EQ(driver.Find("Popup/Balance"), nullptr);
    ASSERT_NE(driver.Find("Popup/Balance", true), nullptr);
    EXPECT_EQ(driver.ReadText("Popup/Balance", true), "hidden");
    // An empty step between two slashes matches nothing; it does not stand for a level to be
    // skipped.
    EXPECT_EQ(driver.Find("MainWindow//Balance"), nullptr);
    EXPECT_EQ(driver.Find("Nowhere"), nullptr);
}

TEST_F(Driving, ReadsVisibleTextAndTellsWhatIsShown) {
    // The label holds markup, and the tags are left out of what the driver reads.
    EXPECT_EQ(driver.ReadText("Header/Balance"), "12.50");
    EXPECT_EQ(driver.ReadText("Header"), "12.50") << "the first label below";
    EXPECT_TRUE(driver.IsShown("MainWindow/Header"));
    EXPECT_FALSE(driver.IsShown("Popup"));
    // A missing path counts as not shown and does not throw, unlike in ReadText and Click.
    EXPECT_FALSE(driver.IsShown("Nowhere"));
}

TEST_F(Driving, MissingWidgetsFailWithTheirPath) {
    try {
        driver.Click("Popup/Balance");
        FAIL() << "clicked a hidden widget";
    } catch (const DriverError& e) {
        EXPECT_STREQ(e.what(), "'Popup/Balance': only an inactive object has that path");
    }
    Rect("Empty", nullptr, {0, 0}, {10, 10});
    EXPECT_THROW(driver.ReadText("Empty"), DriverError);
    EXPECT_THROW(driver.Get<engine::ui::Button>("Header"), DriverError);
}

TEST_F(Driving, StepUntilStopsAtItsBound) {
    std::int64_t start = device.Time().FrameCount();
    EXPECT_TRUE(driver.StepUntil([&] { return device.Time().FrameCount() >= start + 3; }, 10));
    EXPECT_EQ(device.Time().FrameCount(), start + 3);
    // A condition that stays false uses up the whole bound: 3 frames above plus 5 here make start
    // + 8.
    EXPECT_FALSE(driver.StepUntil([] { return false; }, 5));
    EXPECT_EQ(device.Time().FrameCount(), start + 8);
}

TEST_F(Driving, ClickReportsWhatTookIt) {
    int clicks = 0;
    engine::ui::Button& button = AddButton("Buy", &driver.Get("Header"), {300, 0}, {100, 50}, clicks);
    EXPECT_EQ(driver.Click("Header/Buy"), &button.GetGameObject());
    // Made last and as large as the 1000 x 800 screen, so it lies over the button and the click
    // count stays at 1.
    AddImage("Shade", nullptr, {0, 0}, {1000, 800});
    EXPECT_EQ(driver.Click("Header/Buy"), nullptr);
    EXPECT_FALSE(driver.Click("Header/Buy"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Driving, AClickWhoseHandlerDestroysItsButtonIsTakenAllTheSame) {
    // A window that closes with its button: its panel goes at the end of the frame.
    int clicks = 0;
    engine::GameObject& panel = Rect("Panel", nullptr, {0, -200}, {300, 100}).GetGameObject();
    engine::ui::Button& button = AddButton("Close", &panel, {0, 0}, {100, 50}, clicks);
    button.onClick.AddListener([this, &panel] { device.Destroy(&panel); });
    const engine::ui::ClickResult click = driver.Click("Panel/Close");
    EXPECT_TRUE(click.Taken());
    EXPECT_TRUE(click);
    // Comparing with nullptr asks whether the click was taken, not whether the object still
    // exists; Object() answers the latter.
    EXPECT_NE(click, nullptr);
    EXPECT_EQ(click.Object(), nullptr) << "the object that took it has gone";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(driver.Find("Panel"), nullptr);
}

}  // namespace
