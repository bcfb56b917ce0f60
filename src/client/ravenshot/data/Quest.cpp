/*
 * Passes game events on to the quest's goal while the quest can still take them, and gives its end
 * time as a local date.
 */
#include "client/ravenshot/data/Quest.h"

#include "client/ravenshot/common/CommonUtils.h"

Quest::Quest(std::string name, std::string message, std::int64_t timeLeft, std::int32_t rewardType, std::int32_t reward,
             QuestGoal goal)
    : Name(std::move(name)),
      Message(std::move(message)),
      TimeLeft(timeLeft),
      RewardType(rewardType),
      Reward(reward),
      Goal(std::move(goal)) {}

void Quest::Submit(QuestGoal::QuestEvent questEvent, double value, std::optional<QuestConditions> conditions) {
    if (TimeLeft <= 0) return;
    // The event is compared first because IsComplete may send the completion report; events of
    // another kind never trigger it.
    if (questEvent != Goal.Event || Goal.IsComplete()) return;
    Goal.Proceed(value, conditions ? *conditions : QuestConditions{});
}

std::tm Quest::GetTimeLeftDateTime() const { return CommonUtils::UnixTimeStampToLocalDateTime(TimeLeft); }
