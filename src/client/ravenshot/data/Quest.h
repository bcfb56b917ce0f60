#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "client/ravenshot/data/QuestGoal.h"

// The daily quest the service sent: title, text, end time (Unix seconds), reward and goal.
class Quest {
public:
    Quest(std::string name, std::string message, std::int64_t timeLeft, std::int32_t rewardType, std::int32_t reward,
          QuestGoal goal);

    std::string Name;
    std::string Message;
    std::int64_t TimeLeft;
    std::int32_t RewardType;
    std::int32_t Reward;
    QuestGoal Goal;

    // Offers an event to the quest.
    void Submit(QuestGoal::QuestEvent questEvent, double value, std::optional<QuestConditions> conditions);
    std::tm GetTimeLeftDateTime() const;
};
