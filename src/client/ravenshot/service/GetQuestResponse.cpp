/*
 * Builds the daily quest from the reply and installs it in the quest manager. The quest is set
 * last, so a reply that throws on the way leaves the current quest untouched.
 */
#include "client/ravenshot/service/GetQuestResponse.h"

#include <stdexcept>

#include "client/ravenshot/data/DailyQuestsManager.h"

void GetQuestResponse::HandleData(const nlohmann::json& json) {
    const std::string name = ReadText(json, "name");
    const std::string description = ReadText(json, "description");
    const std::int64_t time = ReadLong(json, "time");
    const std::int32_t rewardType = ReadInt(json, "rewardType");
    const std::int32_t reward = ReadInt(json, "reward");
    const std::int32_t event = ReadInt(json, "event");
    const std::int32_t goalValue = ReadInt(json, "goalValue");
    // Checked here because the cast to QuestEvent below accepts any number.
    if (event < 0 || event > 2) throw std::runtime_error("reply member \"event\" names no quest event");
    QuestConditions conditions;
    const auto extra = json.find("extra");
    // The conditions are optional: a missing or non-array "extra" gives a quest without any.
    if (extra != json.end() && extra->is_array()) {
        for (const auto& element : *extra) {
            if (!element.is_object()) continue;
            // The objects are merged into one map, so a repeated key keeps its last value:
            // [{"a":1},{"a":2}] ends as 2.
            for (const auto& [key, value] : element.items()) {
                if (value.is_string()) {
                    conditions[key] = value.get<std::string>();
                } else if (value.is_number_integer()) {
                    conditions[key] = value.get<std::int64_t>();
                } else if (value.is_number()) {
                    conditions[key] = value.get<double>();
                } else {
                    throw std::runtime_error("quest condition \"" + key + "\" is neither text nor number");
                }
            }
        }
    }
    QuestGoal goal(static_cast<QuestGoal::QuestEvent>(event), static_cast<float>(goalValue), std::move(conditions));
    DailyQuestsManager::SetQuest(std::make_shared<Quest>(name, description, time, rewardType, reward, std::move(goal)));
}
