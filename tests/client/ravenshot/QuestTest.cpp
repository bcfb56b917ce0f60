/*
 * Follows a daily quest from its goal and conditions through submitted events to the completion
 * report. Progress, the claimed flag and the reported flag are static in QuestGoal, so they belong
 * to whichever quest was built last, and a code made from the goal decides whether a new quest
 * inherits them. The fixture listens on NetworkingObserver and counts the reports that reading a
 * finished goal sends out.
 */
#include <gtest/gtest.h>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Prefs.h"

namespace {

class QuestTest : public rifle_test::RifleDevice {
protected:
    void SetUp() override {
        // The callback captures this, so TearDown has to unsubscribe with the same key before the
        // fixture is destroyed.
        NetworkingObserver::Subscribe(NetworkingEvent::QuestComplete, {this, 1},
                                      [this](RequestType type, const NetArg&) {
                                          if (type == RequestType::SetQuestComplete) ++reports;
                                      });
    }
    void TearDown() override { NetworkingObserver::Unsubscribe({this, 1}); }

    // The end time lies far ahead, so submitted events count; a quest whose time is 0 has ended
    // and gains no progress.
    static Quest MakeQuest(QuestGoal goal) { return Quest("Hits", "Hit five", 2000000000, 0, 100, std::move(goal)); }

    int reports = 0;
};

TEST_F(QuestTest, QuestCodes) {
    using E = QuestGoal::QuestEvent;
    struct Case {
        E event;
        float goal;
        std::optional<QuestConditions> conditions;
        std::string code;
    };
    // A code joins the event number, the goal, the least value, the cumulative setting and then
    // the other conditions. A condition adds the first two letters and the length of its name, not
    // its value: distance gives di8 and weapon gives we6. So 2380di8 reads as event 2, goal 3,
    // least value 8, cumulative 0, distance. Empty conditions count as none.
    const std::vector<Case> cases{
        {E::MatchPlayed, 5, std::nullopt, "15noextra"},
        {E::MatchPlayed, 5, QuestConditions{}, "15noextra"},
        {E::Win, 3,
         QuestConditions{
             {"minValue", std::string("8")}, {"cumulative", std::int64_t{0}}, {"distance", std::int64_t{300}}},
         "2380di8"},
        {E::Hit, 2.5f, QuestConditions{{"minValue", 7.5}}, "02.57.5"},
        {E::Hit, 10, QuestConditions{{"cumulative", std::string("1")}, {"weapon", std::string("305")}}, "0101we6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuestGoal(c.event, c.goal, c.conditions).Code(), c.code);
    }
    EXPECT_THROW(QuestGoal(E::Hit, 1, QuestConditions{{"minValue", std::string("lots")}}), std::invalid_argument);
    EXPECT_THROW(QuestGoal(E::Hit, 1, QuestConditions{{"cumulative", std::string("yes")}}), std::invalid_argument);
}

TEST_F(QuestTest, TheSameQuestKeepsItsProgressAndAnotherStartsAgain) {
    Quest first = MakeQuest(QuestGoal(QuestGoal::QuestEvent::Hit, 5, std::nullopt));
    first.Submit(QuestGoal::QuestEvent::Hit, 1, std::nullopt);
    first.Submit(QuestGoal::QuestEvent::Hit, 1, std::nullopt);
    QuestGoal::SetRewardClaimed(true);
    // An equal goal gives the same code, so the two hits and the claimed flag survive. The goal of
    // 6 below changes the code, which resets them.
    Quest again = MakeQuest(QuestGoal(QuestGoal::QuestEvent::Hit, 5, std::nullopt));
    EXPECT_EQ(QuestGoal::CurrentValue(), 2.0f);
    EXPECT_TRUE(QuestGoal::RewardClaimed());
    Quest other = MakeQuest(QuestGoal(QuestGoal::QuestEvent::Hit, 6, std::nullopt));
    EXPECT_EQ(QuestGoal::CurrentValue(), 0.0f);
    EXPECT_FALSE(QuestGoal::RewardClaimed());
    EXPECT_FALSE(QuestGoal::AlreadySetComplete());
    EXPECT_EQ(device.Prefs().GetString("questCode"), "06noextra");
}

TEST_F(QuestTest, ProgressByValueConditionsAndKind) {
    struct Case {
        const char* what;
        QuestConditions goal;
        double value;
        std::optional<QuestConditions> event;
        float progress;
    };
    const QuestConditions distance300{{"distance", std::int64_t{300}}};
    const std::vector<Case> cases{
        {"below the least value", {{"minValue", std::int64_t{8}}}, 7.5, std::nullopt, 0},
        {"at the least value", {{"minValue", std::int64_t{8}}}, 8, std::nullopt, 1},
        {"far above it still counts one", {{"minValue", std::int64_t{8}}}, 120, std::nullopt, 1},
        {"cumulative adds the value", {{"cumulative", std::int64_t{1}}}, 2.5, std::nullopt, 2.5f},
        {"condition as text", distance300, 1, QuestConditions{{"distance", std::string("300")}}, 1},
        {"condition as number", distance300, 1, QuestConditions{{"distance", std::int64_t{300}}}, 1},
        {"other condition value", distance300, 1, QuestConditions{{"distance", std::int64_t{200}}}, 0},
        {"condition missing", distance300, 1, QuestConditions{{"weapon", std::int64_t{1}}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases share one code, so without this wipe the progress of one would carry over
        // into the next.
        device.Prefs().DeleteAll();
        Quest quest = MakeQuest(QuestGoal(QuestGoal::QuestEvent::Hit, 50, c.goal));
        quest.Submit(QuestGoal::QuestEvent::Hit, c.value, c.event);
        quest.Submit(QuestGoal::QuestEvent::Win, c.value, c.event);  // another event never counts
        EXPECT_FLOAT_EQ(QuestGoal::CurrentValue(), c.progress);
    }
    Quest ended("Old", "", 0, 0, 0, QuestGoal(QuestGoal::QuestEvent::Hit, 5, std::nullopt));
    ended.Submit(QuestGoal::QuestEvent::Hit, 1, std::nullopt);
    EXPECT_EQ(QuestGoal::CurrentValue(), 0.0f);
}

TEST_F(QuestTest, ReachingTheGoalReportsItOnceWhileThatReportIsPending) {
    Quest quest = MakeQuest(QuestGoal(QuestGoal::QuestEvent::Hit, 2, std::nullopt));
    EXPECT_FALSE(quest.Goal.IsComplete());
    quest.Submit(QuestGoal::QuestEvent::Hit, 1, std::nullopt);
    quest.Submit(QuestGoal::QuestEvent::Hit, 1, std::nullopt);
    // Reading IsComplete has a side effect: on a reached goal it sends the report, then holds back
    // while that report is pending. Five reads therefore give one report.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(quest.Goal.IsComplete());
    EXPECT_EQ(reports, 1);
    QuestGoal::CompletionReportEnded();  // the report failed: a later read asks again
    EXPECT_TRUE(quest.Goal.IsComplete());
    EXPECT_EQ(reports, 2);
    // Once this flag is set, ending the pending state no longer leads to another report.
    QuestGoal::SetAlreadySetComplete(true);
    QuestGoal::CompletionReportEnded();
    EXPECT_TRUE(quest.Goal.IsComplete());
    EXPECT_EQ(reports, 2);
    // Progress stops once the goal is complete.
    quest.Submit(QuestGoal::QuestEvent::Hit, 1, std::nullopt);
    EXPECT_EQ(QuestGoal::CurrentValue(), 2.0f);
}

}  // namespace
