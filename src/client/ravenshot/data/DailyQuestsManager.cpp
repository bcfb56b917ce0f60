/*
 * Keeps the quest in a device-local slot that shares its ownership; do not hold CurrentQuest's raw
 * pointer across SetQuest.
 */
#include "client/ravenshot/data/DailyQuestsManager.h"

#include "engine/DeviceLocal.h"

namespace {
struct Current {
    std::shared_ptr<Quest> quest;
};
}  // namespace

void DailyQuestsManager::SetQuest(std::shared_ptr<Quest> quest) {
    engine::DeviceLocal<Current>::Get().quest = std::move(quest);
}

Quest* DailyQuestsManager::CurrentQuest() { return engine::DeviceLocal<Current>::Get().quest.get(); }
