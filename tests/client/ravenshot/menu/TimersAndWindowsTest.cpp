/*
 * Covers the countdown texts of TimersManager, the closing rules of a window, the loading window
 * and the reward list of a wheel prize. The timer tests store a moment relative to a frozen clock
 * and compare the text that comes back. The loading tests dispatch networking events by hand, in
 * place of a server, and follow the percentage, the stored number of runs and the window that
 * opens next. The clock, the quest and the event subscription would outlast a test, so the
 * TearDown methods remove them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/TimersManager.h"
#include "client/ravenshot/menu/WheelPrize.h"
#include "client/ravenshot/menu/WheelWindow.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"

namespace {

using menu_test::MenuFixture;
using Type = BaseWindow::WindowType;

// One instant in two units: DateEnd and the end of a quest are in Unix seconds, the stored moments
// in ticks.
constexpr std::int64_t kNowUnix = 1'800'000'000;
constexpr std::int64_t kNowTicks = MenuClock::UnixEpochTicks + kNowUnix * MenuClock::TicksPerSecond;

class TimersTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuClock::SetNow([] { return kNowTicks; });
    }
    void TearDown() override {
        MenuClock::SetNow(nullptr);
        DailyQuestsManager::SetQuest(nullptr);
    }
    void StoreIn(const char* key, std::int64_t seconds) {
        MenuClock::StoreTicks(key, kNowTicks + seconds * MenuClock::TicksPerSecond);
    }
};

TEST_F(TimersTest, CountdownTextsShowTotalHoursAndMinutes) {
    struct Case {
        std::int64_t seconds;
        std::string text;
    };
    const Case cases[] = {
        {0, "ready"},
        {-30, "ready"},
        {2 * 3600 + 5 * 60, "2h 5m"},
        {45 * 60, "45m"},
        // More than a day: the hours are not those of the last day only.
        {26 * 3600 + 60, "26h 1m"},
    };
    // Both timers must format alike, so each case runs through the two keys. 2 * 3600 + 5 * 60
    // gives 2h 5m; with less than an hour left the hours are dropped.
    for (const Case& c : cases) {
        StoreIn(TimersManager::MoneyDateKey, c.seconds);
        StoreIn(TimersManager::SpinDateKey, c.seconds);
        EXPECT_EQ(TimersManager::GetTimeLeftForFreeMoneyString(), c.text) << c.seconds;
        EXPECT_EQ(TimersManager::GetTimeLeftForWheelString(), c.text) << c.seconds;
    }
}

TEST_F(TimersTest, StoredMomentsThatAreZeroMissingOrUnreadableMeanReady) {
    for (const char* stored : {"0", "", "soon", "-5", "12x"}) {
        device.Prefs().SetString(TimersManager::SpinDateKey, stored);
        EXPECT_EQ(TimersManager::GetTimeLeftForWheelString(), "ready") << stored;
    }
    device.Prefs().DeleteKey(TimersManager::SpinDateKey);
    EXPECT_EQ(TimersManager::GetTimeLeftForWheelString(), "ready");
}

TEST_F(TimersTest, TournamentAndQuestTexts) {
    // Comes first, because the loop below fills in DateEnd and the call then stops throwing.
    EXPECT_THROW(TimersManager::GetTimeLeftForTournamentString(), std::runtime_error) << "no table yet";
    struct Case {
        std::int64_t left;
        std::string text;
    };
    // Zero hours are left out beside a day, as in 86400 + 420 s, while a tournament that is over
    // shows the three parts as zeros.
    const Case cases[] = {{86400 + 7 * 60, "1d 7m"}, {-10, "0d 0h 0m"}, {2 * 86400 + 3 * 3600 + 60, "2d 3h 1m"}};
    for (const Case& c : cases) {
        DataHolder::Tournament().DateEnd = kNowUnix + c.left;
        EXPECT_EQ(TimersManager::GetTimeLeftForTournamentString(), c.text);
    }
    // DataHolder is shared, so the end moment is put back to zero.
    DataHolder::Tournament().DateEnd = 0;

    EXPECT_EQ(TimersManager::GetTimeLeftForQuestString(), "0h 0m") << "no quest";
    // The end is 108120 s away. Hours are not split into days here, unlike in the tournament text.
    DailyQuestsManager::SetQuest(std::make_shared<Quest>("q", "m", kNowUnix + 30 * 3600 + 120, 0, 10,
                                                         QuestGoal(QuestGoal::QuestEvent::Win, 1.0f, std::nullopt)));
    EXPECT_EQ(TimersManager::GetTimeLeftForQuestString(), "30h 2m");
}

TEST_F(MenuFixture, AWindowThatIsNotCloseableIgnoresCloseButStillHides) {
    Build();
    Frames(1);
    auto& levels = Window(Type::Levels);
    int closed = 0;
    int hidden = 0;
    auto c = levels.WindowClosed.Add([&](BaseWindow&) { ++closed; });
    auto h = levels.WindowHidden.Add([&](BaseWindow&) { ++hidden; });
    levels.Show({});
    // Closeable blocks Close but not Hide. The ten frames after Close leave time for a transition
    // to show itself if one had been started by mistake.
    levels.Closeable = false;
    levels.Close();
    Frames(10);
    EXPECT_TRUE(levels.IsShown());
    EXPECT_EQ(closed, 0);
    levels.Hide();
    Frames(4);
    EXPECT_TRUE(levels.IsShown()) << "0.2 s: the transition still runs";
    // Six frames make 0.3 s, by which time the window is gone and WindowHidden has fired once.
    Frames(2);
    EXPECT_FALSE(levels.IsShown());
    EXPECT_EQ(hidden, 1);
}

class PreparationTest : public MenuFixture {
protected:
    void SetUp() override {
        // Subscribed before Build, since the loading window sends its first request as the menu
        // opens. A later subscription would miss it.
        NetworkingObserver::Subscribe(NetworkingEvent::Initiate, {this, 1},
                                      [this](RequestType type, const NetArg&) { initiated.push_back(type); });
        Build(true);
        Frames(1);
        Settle();
        text = &device.CreateObject("LoadingText", &preparation->GetGameObject())->AddComponent<engine::ui::Text>();
        preparation->LoadingText = text;
    }
    // The handler points at this fixture, so it is removed with the same key it was added under.
    void TearDown() override { NetworkingObserver::Unsubscribe({this, 1}); }
    void Step(NetworkingEvent event) { NetworkingObserver::Dispatch(event, RequestType::None, {}); }

    std::vector<RequestType> initiated;
    engine::ui::Text* text = nullptr;
};

TEST_F(PreparationTest, TheMenuOpensWithTheLoadingWindowWhichStartsTheLoadChain) {
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{preparation}));
    EXPECT_EQ(preparation->ShownFragment, PreparationWindow::Fragment::Loading);
    EXPECT_EQ(initiated, (std::vector<RequestType>{RequestType::GetVersion}));
}

TEST_F(PreparationTest, LoadStepsCountToAHundredAndTheFirstCompletedLoadIsTheTutorialRun) {
    const NetworkingEvent steps[] = {NetworkingEvent::VersionVerified, NetworkingEvent::Registrated,
                                     NetworkingEvent::Authenticated, NetworkingEvent::PlayerInfoReceived,
                                     NetworkingEvent::QuestRequestCompleted};
    const char* texts[] = {"Loading 20%", "Loading 40%", "Loading 60%", "Loading 80%", "Loading 100%"};
    Step(NetworkingEvent::FinishedTournamentRequestCompleted);  // not a load step
    // Five steps are worth 20% each. Had the event before the loop counted, the first text would
    // read 40%.
    for (int i = 0; i < 5; ++i) {
        Step(steps[i]);
        EXPECT_EQ(text->GetText(), texts[i]);
    }
    // The stored number of runs goes from missing to 1 with the fifth step, while RunNubmer counts
    // this run as 0. The default of -1 would reveal a key that was not written.
    EXPECT_EQ(device.Prefs().GetInt(PreparationWindow::RunsKey, -1), 1);
    EXPECT_EQ(PreparationWindow::RunNubmer(), 0);
    // A sixth step while still shown changes nothing more, and the text stays at a hundred.
    Step(NetworkingEvent::CurrentTournamentRequestCompleted);
    EXPECT_EQ(text->GetText(), "Loading 100%");
    EXPECT_EQ(device.Prefs().GetInt(PreparationWindow::RunsKey, -1), 1);
}

TEST_F(PreparationTest, ALaterRunOpensTheModesWindowAndStepsWhileHiddenDoNotCount) {
    // A run already stored makes this a later one, so the fifth step leads to Modes instead of the
    // tutorial.
    device.Prefs().SetInt(PreparationWindow::RunsKey, 1);
    // The same event five times also completes the load: steps are counted, not told apart.
    for (int i = 0; i < 5; ++i) Step(NetworkingEvent::Authenticated);
    EXPECT_EQ(device.Prefs().GetInt(PreparationWindow::RunsKey, -1), 2);
    Frames(3);
    Settle();
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{modes}));
    EXPECT_FALSE(preparation->IsShown());
    const std::string before = text->GetText();
    Step(NetworkingEvent::Authenticated);
    EXPECT_EQ(text->GetText(), before);
}

TEST_F(PreparationTest, ADisconnectOnTheNoConnectionMessageChangesNothing) {
    preparation->Show(PreparationWindow::Fragment::NoConnection);
    NetworkingObserver::Dispatch(NetworkingEvent::Disconnect, RequestType::None, {});
    Frames(10);
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{preparation}));
    EXPECT_FALSE(manager->IsTransiting());
}

TEST(PreparationPercent, NeverAboveAHundred) {
    EXPECT_EQ(PreparationWindow::LoadingPercent(1, 5), "Loading 20%");
    // More steps than expected are held at 100, where 6 of 5 would give 120.
    EXPECT_EQ(PreparationWindow::LoadingPercent(6, 5), "Loading 100%");
    EXPECT_EQ(PreparationWindow::LoadingPercent(1, 3), "Loading 33%");
}

}  // namespace

namespace {

using menu_test::MenuFixture;

TEST_F(MenuFixture, AWheelPrizeGivesTheRewardListOfItsWheel) {
    engine::GameObject* object = device.CreateObject("Prize");
    auto& prize = object->AddComponent<WheelPrize>();
    struct Case {
        float value;
        CurrencyType currency;
        WheelWindow::WheelType wheel;
        int type;
        int amount;
        const char* source;
        bool counts;
    };
    // The fraction is cut off, so 5.9 dollars become 5. When nothing is left, as with 0.5, the
    // list falls back to type 0 and amount 0. The last flag is set for coins from the free wheel
    // and for none of the other cases here.
    const Case cases[] = {
        {250.0f, CurrencyType::coins, WheelWindow::WheelType::Free, 0, 250, "wheel_Free", true},
        {250.0f, CurrencyType::coins, WheelWindow::WheelType::Premium, 0, 250, "wheel_Premium", false},
        {5.9f, CurrencyType::dollars, WheelWindow::WheelType::Free, 1, 5, "wheel_Free", false},
        {0.5f, CurrencyType::dollars, WheelWindow::WheelType::Ads, 0, 0, "wheel_Ads", false},
    };
    for (const Case& c : cases) {
        prize.Value = c.value;
        prize.Currency = c.currency;
        const auto reward = WheelWindow::RewardOf(prize, c.wheel);
        ASSERT_EQ(reward.size(), 4u);
        EXPECT_EQ(std::any_cast<int>(reward[0]), c.type) << c.value;
        EXPECT_EQ(std::any_cast<int>(reward[1]), c.amount) << c.value;
        EXPECT_EQ(std::any_cast<std::string>(reward[2]), c.source);
        EXPECT_EQ(std::any_cast<bool>(reward[3]), c.counts) << c.value;
    }
}

}  // namespace
