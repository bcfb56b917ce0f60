/*
 * Runs the reward, quest, tournament result and welcome boxes against a clock the tests set by
 * hand, and checks the texts, the buttons and the windows that follow. SetUp fixes the time,
 * builds the menu and then the boxes, and looks each box up by its type; the tests show a box
 * through MessageBoxManager, act on it and let frames pass. A claimed reward is read back from the
 * arguments that the ItemRecieved window got. The clock and the daily quest are shared between
 * tests, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/Quest.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/QuestInfoMessageBox.h"
#include "client/ravenshot/menu/RewardCenterMessageBox.h"
#include "client/ravenshot/menu/TournamentEndMessageBox.h"
#include "client/ravenshot/menu/TournamentWelcomeMessageBox.h"
#include "client/ravenshot/menu/widgets/QuestItem.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotRewardBoxesBuilder.h"

namespace {

using menu_test::MenuFixture;
using Type = BaseWindow::WindowType;
using Box = BaseMessageBox::MessageBoxType;

constexpr std::int64_t kNowTicks = MenuClock::UnixEpochTicks + 1'800'000'000LL * MenuClock::TicksPerSecond;

class RewardBoxesTest : public MenuFixture {
protected:
    void SetUp() override {
        now = kNowTicks;
        // The clock calls back into the fixture and reads now each time, so a test moves time on
        // by changing that field. Running frames does not touch it.
        MenuClock::SetNow([this] { return now; });
        Build();
        scenes::BuildRavenshotRewardBoxes(device, *boxes);
        reward = Get<RewardCenterMessageBox>(Box::RewardCenter);
        quest = Get<QuestInfoMessageBox>(Box::QuestInfo);
        result = Get<TournamentEndMessageBox>(Box::TournamentEnd);
        welcome = Get<TournamentWelcomeMessageBox>(Box::TournamentWelcomeMessage);
        Frames(1);
    }
    void TearDown() override {
        // The clock function holds a pointer to this fixture, so it must be dropped before the
        // fixture is destroyed.
        MenuClock::SetNow(nullptr);
        DailyQuestsManager::SetQuest(nullptr);
    }
    // Indexes the list by the number of the type and casts to the box class. A wrong or empty
    // entry is reported and null returned; a fatal ASSERT cannot be used here, because it returns
    // without a value.
    template <class T>
    T* Get(Box type) {
        auto* box = dynamic_cast<T*>(boxes->MessageBoxes[static_cast<int>(type)].Get());
        EXPECT_NE(box, nullptr);
        return box;
    }
    // Frames until no box slides.
    void Slide() { Frames(12); }
    // The pointer form of any_cast gives null when the window got something other than a list, and
    // that becomes an empty list. The callers therefore check the size with ASSERT_EQ before they
    // index it.
    std::vector<std::any> RewardArgs() {
        const auto* list = std::any_cast<std::vector<std::any>>(&Window(Type::ItemRecieved).lastArgs);
        return list ? *list : std::vector<std::any>{};
    }

    std::int64_t now = 0;
    RewardCenterMessageBox* reward = nullptr;
    QuestInfoMessageBox* quest = nullptr;
    TournamentEndMessageBox* result = nullptr;
    TournamentWelcomeMessageBox* welcome = nullptr;
};

TEST_F(RewardBoxesTest, CountdownTextShowsTotalHours) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Hours run on past a day: 86400 + 7200 + 1800 = 95400 s gives 26:30:00. A moment already
    // past, such as -3, is shown as zero.
    const Case cases[] = {
        {14389, "3:59:49"}, {86400 + 2 * 3600 + 30 * 60, "26:30:00"}, {5, "0:00:05"}, {-3, "0:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(RewardCenterMessageBox::CountdownText(c.seconds), c.text);
}

TEST_F(RewardBoxesTest, TheRewardIsTakenOnceAndTheNextOneCountsDown) {
    device.Prefs().SetString(RewardCenterMessageBox::MoneyDateKey, "0");
    MessageBoxManager::Show(Box::RewardCenter, {});
    EXPECT_EQ(reward->FreeMoneyMessage->GetText(), RewardCenterMessageBox::AvailableText);
    EXPECT_TRUE(reward->GetMoneyButton->Interactable());
    EXPECT_EQ(reward->FreeMoneyBackground->GetSprite(), reward->FreeMoneyBackgroundSprites[0]);
    Slide();

    // Taking the reward stores the moment of the next one, four hours from now, and leads to the
    // ItemRecieved window. Settle lets the window change finish before its arguments are read.
    reward->GetFreeMoney();
    EXPECT_EQ(MenuClock::StoredTicks(RewardCenterMessageBox::MoneyDateKey),
              kNowTicks + 4LL * 3600 * MenuClock::TicksPerSecond);
    Settle();
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::ItemRecieved);
    const auto args = RewardArgs();
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(std::any_cast<int>(args[0]), 0);
    EXPECT_EQ(std::any_cast<int>(args[1]), 100);
    EXPECT_EQ(std::any_cast<std::string>(args[2]), RewardCenterMessageBox::Source);
    EXPECT_TRUE(std::any_cast<bool>(args[3]));
    Slide();
    EXPECT_FALSE(reward->IsShown());
    EXPECT_FALSE(MessageBoxManager::BoxesShown());

    // Opened again 10.5 s later: waiting, counting down each second.
    now += 105'000'000;
    MessageBoxManager::Show(Box::RewardCenter, {});
    // 4 h less 10.5 s leaves 14389.5 s, shown with the half second dropped.
    EXPECT_EQ(reward->FreeMoneyMessage->GetText(), "3:59:49");
    EXPECT_FALSE(reward->GetMoneyButton->Interactable());
    EXPECT_EQ(reward->FreeMoneyValue->GetColor().a, 0.5f);
    EXPECT_EQ(reward->FreeMoneyBackground->GetSprite(), reward->FreeMoneyBackgroundSprites[1]);
    // A frame lasts 0.05 s, so 21 of them make 1.05 s. The test clock stands still meanwhile, so
    // the second that goes is counted from frame time.
    Frames(21);
    EXPECT_EQ(reward->FreeMoneyMessage->GetText(), "3:59:48");
    const int shows = Window(Type::ItemRecieved).shows;
    reward->GetFreeMoney();
    Settle();
    EXPECT_EQ(Window(Type::ItemRecieved).shows, shows) << "nothing to take yet";
}

TEST_F(RewardBoxesTest, ARewardTakenDuringAWindowChangeIsNotLost) {
    MenuManager::ShowWindow(Type::Modes, MenuManager::WindowShowMode::HidePrevious, {});
    // Without a change under way the test would prove nothing, so it stops here in that case.
    ASSERT_TRUE(manager->IsTransiting());
    MessageBoxManager::Show(Box::RewardCenter, {});
    reward->GetFreeMoney();
    Settle();
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::ItemRecieved);
    // One show means that the request was kept until the change to Modes had ended, and was not
    // played twice.
    EXPECT_EQ(Window(Type::ItemRecieved).shows, 1);
}

TEST_F(RewardBoxesTest, TheQuestCardsFollowTheDailyQuest) {
    QuestItem& daily = *quest->MainQuestItem;
    QuestItem& social = *quest->FacebookQuestItem;

    // No quest: the daily card is closed and counts as complete.
    MessageBoxManager::Show(Box::QuestInfo, {});
    EXPECT_EQ(daily.GetState(), QuestItem::State::Closed);
    EXPECT_TRUE(daily.Complete());
    EXPECT_TRUE(daily.ClosedObjects->ActiveSelf());
    EXPECT_FALSE(daily.OpenObjects->ActiveSelf());
    // The social card is complete only once closed, so it never pays while open.
    EXPECT_FALSE(social.Complete());
    EXPECT_TRUE(social.FacebookObjects->ActiveSelf());
    social.ClaimReward();
    EXPECT_EQ(social.GetState(), QuestItem::State::Open);
    Slide();

    // Zero is the end moment, 1 the reward type, 25 the amount and 10 the goal. The progress is a
    // static value of QuestGoal, set apart from the quest itself.
    DailyQuestsManager::SetQuest(std::make_shared<Quest>("Hits", "Hit the bull's eye 10 times", 0, 1, 25,
                                                         QuestGoal(QuestGoal::QuestEvent::Hit, 10, std::nullopt)));
    QuestGoal::SetCurrentValue(4);
    // The box is closed and shown again so that the card takes up the new quest and its progress,
    // 4 of 10.
    quest->Close();
    Slide();
    MessageBoxManager::Show(Box::QuestInfo, {});
    EXPECT_EQ(daily.GetState(), QuestItem::State::Open);
    EXPECT_FALSE(daily.Complete());
    EXPECT_EQ(daily.QuestInfo->GetText(), "Hit the bull's eye 10 times");
    EXPECT_EQ(daily.RewardValueText->GetText(), "25");
    EXPECT_EQ(daily.RewardIcon->GetSprite(), daily.RewardSprites[1]) << "reward type 1 is dollars";
    EXPECT_FLOAT_EQ(daily.ProgressRadial->FillAmount(), 0.4f);
    EXPECT_EQ(daily.ProgressInfo->GetText(), "4");
    EXPECT_TRUE(daily.InProgressObjects->ActiveSelf());
    daily.ClaimReward();
    EXPECT_EQ(daily.GetState(), QuestItem::State::Open) << "not before the goal";

    QuestGoal::SetCurrentValue(10);
    daily.UpdateState();
    ASSERT_TRUE(daily.Complete());
    EXPECT_TRUE(daily.RewardReadyObjects->ActiveSelf());
    daily.ClaimReward();
    EXPECT_EQ(daily.GetState(), QuestItem::State::Closed);
    EXPECT_TRUE(QuestGoal::RewardClaimed());
    Settle();
    const auto args = RewardArgs();
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(args[0]), 1);
    EXPECT_EQ(std::any_cast<int>(args[1]), 25);
    EXPECT_EQ(std::any_cast<std::string>(args[2]), "quest");
    Slide();
    EXPECT_FALSE(quest->IsShown());

    // A closed card ignores progress and a second claim.
    const int shows = Window(Type::ItemRecieved).shows;
    daily.SetProgress(1, 10);
    // The text still reads 4 from the last show, as UpdateState at 10 did not rewrite it. A 1 here
    // would mean that the closed card had taken the new progress.
    EXPECT_EQ(daily.ProgressInfo->GetText(), "4");
    daily.ClaimReward();
    Settle();
    EXPECT_EQ(Window(Type::ItemRecieved).shows, shows);
}

TEST_F(RewardBoxesTest, TournamentResultsShowOneAfterAnotherAndOnlyOkClosesThem) {
    int closed = 0;
    // Declared as std::function and not with auto, since std::any keeps the exact type and a bare
    // lambda could not be cast back to a std::function.
    std::function<void()> onClose = [&closed] { ++closed; };
    // The list holds the name, the place, the total, the reward and the callback. The second call
    // comes while the first result is up, so it has to wait; its empty std::any stands for no
    // callback.
    MessageBoxManager::Show(Box::TournamentEnd, std::vector<std::any>{std::string("Tournament"), 3, 40, 250, onClose});
    MessageBoxManager::Show(Box::TournamentEnd,
                            std::vector<std::any>{std::string("Global rating"), 7, 900, 50, std::any()});
    EXPECT_EQ(result->HeaderText->GetText(), "TOURNAMENT REWARD");
    EXPECT_EQ(result->Message->GetText(), "Tournament has been reset! Your place was 3 of 40");
    EXPECT_EQ(result->RewardValueText->GetText(), "250");
    EXPECT_EQ(result->Waiting(), 1u);
    Slide();

    manager->OnBackPressed();
    Slide();
    EXPECT_TRUE(result->IsShown()) << "the back action cannot close a result";
    EXPECT_EQ(result->HeaderText->GetText(), "TOURNAMENT REWARD");

    result->OkButton->onClick.Invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(result->HeaderText->GetText(), "TOURNAMENT REWARD") << "the next waits for the closing slide";
    Slide();
    EXPECT_TRUE(result->IsShown());
    EXPECT_EQ(result->HeaderText->GetText(), "GLOBAL RATING REWARD");
    EXPECT_EQ(result->Message->GetText(), "Global rating has been reset! Your place was 7 of 900");
    // The next result is listed, so the blocker covers the windows and the back action stops at it.
    EXPECT_TRUE(MessageBoxManager::BoxesShown());
    EXPECT_TRUE(blocker->ActiveSelf());
    manager->OnBackPressed();
    Slide();
    EXPECT_TRUE(result->IsShown());

    result->OnOk();
    Slide();
    EXPECT_FALSE(result->IsShown());
    EXPECT_FALSE(MessageBoxManager::BoxesShown());
    EXPECT_FALSE(blocker->ActiveSelf());
    // The second result came without a callback, so the count stays at 1.
    EXPECT_EQ(closed, 1);

    // Neither a plain number nor a list that ends after two entries can be read as a result. The
    // box must stay hidden and must not be listed as shown either.
    for (const std::any& bad : {std::any(3), std::any(std::vector<std::any>{std::string("Tournament"), 3})}) {
        MessageBoxManager::Show(Box::TournamentEnd, bad);
        EXPECT_FALSE(result->IsShown());
        EXPECT_FALSE(MessageBoxManager::BoxesShown());
    }
}

TEST_F(RewardBoxesTest, TheWelcomeSaysHowLongTheTournamentLasts) {
    // Days and whole hours are kept and the last 59 s dropped. A tournament already over reads 0d
    // 0h instead of negative numbers.
    EXPECT_EQ(TournamentWelcomeMessageBox::WelcomeText(2 * 86400 + 5 * 3600 + 59),
              "Earn money to win.\n\nTournament ends in <b>2d 5h</b>");
    EXPECT_EQ(TournamentWelcomeMessageBox::WelcomeText(-100), "Earn money to win.\n\nTournament ends in <b>0d 0h</b>");
    DataHolder::Tournament().DateEnd = MenuClock::NowUnixSeconds() + 86400 + 3600;
    MessageBoxManager::Show(Box::TournamentWelcomeMessage, {});
    EXPECT_EQ(welcome->Message->GetText(), "Earn money to win.\n\nTournament ends in <b>1d 1h</b>");
}

}  // namespace
