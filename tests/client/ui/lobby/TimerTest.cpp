/*
 * Steps a lobby countdown through simulated frames and checks its label, its running state and the
 * moment its end event fires. The fixture wires a text label and a timer together and stores the
 * game time of each end event. Run advances the device and keeps the sequence of labels, which the
 * tests compare after stopping or deactivating the timer and starting it again.
 */
#include <string>
#include <vector>

#include "client/ui/lobby/Timer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

// A countdown from 3 with its label, stepped in tenths of a second of game time.
class TimerTest : public uitest::UiTest {
public:
    TimerTest() {
        engine::GameObject& object = Rect("Timer", nullptr, {0, 0}, {100, 50}).GetGameObject();
        label = &Rect("Count", &object, {0, 0}, {100, 50}).GetGameObject().AddComponent<engine::ui::Text>();
        timer = &object.AddComponent<Timer>();
        timer->_startTime = 3;
        timer->_countText = label;
        timeUp = timer->OnTimeUp.Add([this] { upAt.push_back(device.Time().GameTime()); });
    }

    // Steps that long, noting each new label.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest step, so a product slightly under 15
        // still gives 15 steps for 1.5 s.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            device.Step(0.1);
            const std::string text = label->GetText();
            if (labels.empty() || labels.back() != text) labels.push_back(text);
        }
    }

    engine::ui::Text* label = nullptr;
    Timer* timer = nullptr;
    engine::Subscription timeUp;
    std::vector<std::string> labels;
    std::vector<double> upAt;
};

TEST_F(TimerTest, ACountStoppedBeforeItsEndStartsAfreshFromItsStartValue) {
    timer->StartTimer();
    EXPECT_EQ(label->GetText(), "3");
    Run(1.5);
    // With 1.5 s left the label reads 2, so part seconds are rounded up.
    EXPECT_EQ(label->GetText(), "2");

    timer->StopTimer();
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(label->GetText(), "") << "a stopped count empties its label";
    Run(3.0);
    EXPECT_TRUE(upAt.empty()) << "a stopped count never ends";

    labels.clear();
    const double restarted = device.Time().GameTime();
    timer->StartTimer();
    ASSERT_TRUE(timer->IsRunning());
    // StartTimer has already written the label, so the first "3" is taken before any frame runs.
    labels.push_back(label->GetText());
    // A second start while it counts changes nothing.
    Run(0.5);
    timer->StartTimer();
    Run(3.0);
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1"}));
    ASSERT_EQ(upAt.size(), 1u);
    // The end is noticed on a frame, hence a tolerance of one and a half steps.
    EXPECT_NEAR(upAt[0] - restarted, 3.0, 0.15);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(TimerTest, ADeactivatedTimerStopsAndCountsAfreshWhenStartedAgain) {
    timer->StartTimer();
    Run(2.5);
    EXPECT_EQ(label->GetText(), "1");
    timer->GetGameObject().SetActive(false);
    EXPECT_FALSE(timer->IsRunning());
    timer->GetGameObject().SetActive(true);
    Run(2.0);
    EXPECT_TRUE(upAt.empty());

    labels.clear();
    timer->StartTimer();
    labels.push_back(label->GetText());
    Run(3.5);
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(upAt.size(), 1u);
}

}  // namespace
