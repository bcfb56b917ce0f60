/*
 * Records in QuestGoal that completion is already set, whatever the reply's data holds.
 */
#include "client/ravenshot/service/SetQuestCompleteResponse.h"

#include "client/ravenshot/data/QuestGoal.h"

void SetQuestCompleteResponse::HandleData(const nlohmann::json& json) {
    (void)json;
    QuestGoal::SetAlreadySetComplete(true);
}
