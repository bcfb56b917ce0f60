#pragma once

#include <memory>

#include "client/ravenshot/data/Quest.h"
#include "realtime/Value.h"

// The one daily quest of the run, per device; none until the service sends one.
class DailyQuestsManager {
public:
    using QuestEvent = QuestGoal::QuestEvent;
    static constexpr const char* valueKey = "questValue";
    static constexpr const char* questCodeKey = "questCode";

    static void SetQuest(std::shared_ptr<Quest> quest);
    static Quest* CurrentQuest();
    static void OnMatchResults(const realtime::Value&) {}
    static void OnScoresUpdated(const realtime::Value&) {}
};
