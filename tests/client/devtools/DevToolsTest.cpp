// The developers' tools: the frame-rate counter, the sway tuning panel, the formatting and time
// scale check, the colour-map report, and the easing demonstration's log.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "client/devtools/TargetColormapsTest.h"
#include "client/devtools/TestFPS.h"
#include "client/devtools/TimeScaleTester.h"
#include "client/devtools/TweenCurveTest.h"
#include "client/devtools/WeaponBalanceScript.h"
#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/match/RotationController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/image/Texture.h"
#include "engine/ui/Driver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

namespace {

using DevToolsTest = rifle_test::RifleDevice;

engine::ui::Text& Label(const char* name) {
    return engine::GameObject::Create<engine::RectTransform>(name)->AddComponent<engine::ui::Text>();
}

TEST_F(DevToolsTest, TheFrameRateShowsAfterHalfASecondWithOneDecimal) {
    auto& fps = device.CreateObject("Fps")->AddComponent<TestFPS>();
    engine::ui::Text& text = Label("FpsText");
    fps.fpsText = &text;
    // A rate of 59.94 is used because its one-decimal text, 59.9, differs from what 60 frames a
    // second or a whole-number format would show.
    const double frame = 1.0 / 59.94;
    double elapsed = 0;
    // The loop stops at the first text or after two simulated seconds, so a counter that writes
    // nothing fails the upper bound below instead of hanging the test.
    while (text.GetText().empty() && elapsed < 2.0) {
        device.Step(frame);
        elapsed += frame;
    }
    // Thirty frames of about 16.68 ms add up to 0.5005 s, the first sum past half a second. The
    // upper bound of about 0.55 s leaves room for two more frames.
    EXPECT_GE(elapsed, 0.5);
    EXPECT_LT(elapsed, 0.5 + 3 * frame);
    EXPECT_EQ(text.GetText(), "FPS 59.9");
}

class WeaponBalanceTest : public rifle_test::RifleDevice {
protected:
    void SetUp() override {
        controller = &device.CreateObject("Rotation")->AddComponent<RotationController>();
        balance = &device.CreateObject("Panel")->AddComponent<WeaponBalanceScript>();
        balance->Controller = controller;
        balance->SensivityMax = &Label("Max");
        balance->SensivityMin = &Label("Min");
        balance->InterferenceStrength = &Label("Strength");
        balance->InterferenceSpeed = &Label("Speed");
        balance->InterferenceTortuosity = &Label("Tortuosity");
        // The step of no time comes after the controller and all five labels are wired, because
        // the panel fills them when it starts. The tests below read preset 1 straight after this.
        device.Step(0.0);
    }
    // Joins the labels in the order maximum, minimum, strength, speed, tortuosity, so one
    // comparison covers all five. Preset 1 reads "30 12 0.1 10 2".
    std::string Shown() const {
        return balance->SensivityMax->GetText() + " " + balance->SensivityMin->GetText() + " " +
               balance->InterferenceStrength->GetText() + " " + balance->InterferenceSpeed->GetText() + " " +
               balance->InterferenceTortuosity->GetText();
    }
    RotationController* controller = nullptr;
    WeaponBalanceScript* balance = nullptr;
};

TEST_F(WeaponBalanceTest, PresetsSetAllFiveValuesAndAnUnknownOneKeepsThem) {
    EXPECT_EQ(Shown(), "30 12 0.1 10 2");  // preset 1 at start
    // The position in the array is the preset number. Preset 0 is applied before preset 1, so the
    // second round proves a real change back and not just the values left from the start.
    const char* shown[] = {"12 5 0.5 320 2", "30 12 0.1 10 2", "11 5 0.35 400 6", "11 5 0.4 410 7"};
    for (int preset = 0; preset < 4; ++preset) {
        balance->SetPreset(preset);
        EXPECT_EQ(Shown(), shown[preset]) << preset;
    }
    // The loop ended on preset 3. Spoiling one label shows that an unknown preset keeps the
    // controller's values yet still writes the texts again.
    balance->SensivityMax->SetText("stale");
    balance->SetPreset(7);
    EXPECT_EQ(Shown(), "11 5 0.4 410 7");
    EXPECT_EQ(controller->InterferenceTortuosity, 7);
}

TEST_F(WeaponBalanceTest, AdjustersClampToTheirRanges) {
    // Every adjustment starts from preset 1. Here 2 - 5 gives -3, which is raised to 1; further
    // down 30 + 500 is cut to 100 and 12 - 500 is raised to 1.
    balance->ChangeInterferenceTortuosity(-5);
    EXPECT_EQ(controller->InterferenceTortuosity, 1);
    // Writing to the controller directly leaves the label at 10. The result of 1000 therefore
    // shows that the adjuster adds to the controller's value, 950 + 100 cut to 1000, and not to
    // the number on the label, which would give 110.
    controller->InterferenceSpeed = 950;
    balance->ChangeInterferenceSpeed(100);
    EXPECT_EQ(controller->InterferenceSpeed, 1000);
    EXPECT_EQ(balance->InterferenceSpeed->GetText(), "1000");
    balance->ChangeInterferenceStrength(-5);
    EXPECT_FLOAT_EQ(controller->InterferenceStrength, 0.1f);
    balance->ChangeRotationSpeed(500);
    EXPECT_EQ(controller->ActiveRotationSpeedMax, 100);
    balance->ChangeRotationSpeedMin(-500);
    EXPECT_EQ(controller->ActiveRotationSpeedMin, 1);
    EXPECT_EQ(balance->SensivityMin->GetText(), "1");
}

TEST_F(DevToolsTest, TheTimeScaleFollowsTheKeysAndTheFormattingLinesAreLogged) {
    // The format "#,##" rounds 9.652652 up to 10, while the truncating lines keep 9.65. The call
    // is static, so it is checked before a tester object exists.
    EXPECT_EQ(TimeScaleTester::FormattingLines(),
              (std::vector<std::string>{"ToString() 9.652652", "ToString(\"#,##\") 10", "Truncate + ToString() 9.65",
                                        "Truncate + ToString({0:N2}%) 9.65%", "my truncate 9.65", "96500"}));
    device.CreateObject("Tester")->AddComponent<TimeScaleTester>();
    engine::ui::Driver driver(device);
    driver.Step();
    driver.PressKey(engine::ui::KeyCode::S);
    EXPECT_EQ(device.Time().TimeScale(), 0.0f);
    // S is pressed a second time to show that it sets the scale to zero and does not toggle it;
    // only D brings it back to 1.
    driver.PressKey(engine::ui::KeyCode::S);
    EXPECT_EQ(device.Time().TimeScale(), 0.0f);
    driver.PressKey(engine::ui::KeyCode::D);
    EXPECT_EQ(device.Time().TimeScale(), 1.0f);
}

TEST_F(DevToolsTest, TheColourMapReportCountsTheColoursThatScoreNothingOnTheBullsEyeLines) {
    support::TempFolder assets("velmora-colormaps");
    const auto write = [&](const std::string& path, const std::string& text) {
        // An output stream does not create folders, so they are made first. Binary mode keeps the
        // PNG bytes unchanged where text mode would translate line ends.
        std::filesystem::create_directories((assets.Path() / path).parent_path());
        std::ofstream(assets.Path() / path, std::ios::binary) << text;
    };
    // Target 1: two rings that both score. Target 2: its outer ring is missing from the table.
    for (int id = 1; id <= 2; ++id) {
        const std::string n = std::to_string(id);
        write("Targets/" + n + "/target.json", "{\"id\": " + n + ", \"colorMapPath\": \"" + n +
                                                   "/colormap\", \"configPath\": \"Targets/" + n +
                                                   "/points\", \"bullsEye\": [0.5, 0.5]}");
        engine::Texture map(20, 20);
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 20; ++y) {
                // The red square covers pixels 6 to 14 both ways, so the lines through the middle
                // cross red and, on both sides of it, blue.
                const bool inner = std::abs(x - 10) < 5 && std::abs(y - 10) < 5;
                map.SetPixel(x, y, inner ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255});
            }
        }
        // One fully transparent pixel lies on the horizontal middle line. Target 1 must still
        // report no failures, so the report has to pass over such pixels.
        map.SetPixel(0, 10, {0, 0, 0, 0});
        const auto png = map.EncodeToPNG();
        write("Textures/Targets/" + n + "/colormap.png", std::string(png.begin(), png.end()));
        std::string table = "<pointsTable><ring id=\"10\"><value>FF0000</value></ring>";
        if (id == 1) table += "<ring id=\"5\"><value>0000FF</value></ring>";
        write("Targets/" + n + "/points.xml", table + "</pointsTable>");
    }
    engine::Resources resources(assets.Path(), device.Log());
    const std::string report = TargetColormapsTest::Execute(resources, 2);
    const std::string clean =
        "-------------------------------------\nFailed horizontal tests(from left): 0\n"
        "-------------------------------------\nFailed vertical tests(from up): 0\n";
    // The number counts colours, not pixels: blue fills both ends of each line but is reported
    // once. It is printed with its alpha, 0000FFFF, although the table writes colours without it.
    const std::string failed =
        "-------------------------------------\nFailed horizontal tests(from left): 1\n"
        "color 0000FFFF\n\n...............\n"
        "-------------------------------------\nFailed vertical tests(from up): 1\n"
        "color 0000FFFF\n\n...............\n";
    const std::string end =
        "-------------------------------------\n"
        "=================================================================\n";
    EXPECT_EQ(report,
              "Result of testing colors of all targets:\nTarget 1: \n" + clean + end + "Target 2: \n" + failed + end);
}

TEST_F(DevToolsTest, TheXorDemonstrationSaysItProtectsNothing) {
    std::vector<std::string> lines;
    // The handler keeps a reference to the list above. Locals are destroyed in reverse order, so
    // the list outlives the hook.
    auto hook = device.Log().Written().Add([&](const engine::LogEntry& entry) { lines.push_back(entry.text); });
    TweenCurveTest::EncryptionTest(device.Log());
    // The count is asserted because the first two lines are read by index further down.
    ASSERT_EQ(lines.size(), 3u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check on each line.
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("demonstration only, protects nothing: ", 0), 0u);
    EXPECT_NE(lines[0].find("first encrypted value: 90"), std::string::npos);
    EXPECT_NE(lines[1].find("decrypted with first key: 85"), std::string::npos);
}

}  // namespace
