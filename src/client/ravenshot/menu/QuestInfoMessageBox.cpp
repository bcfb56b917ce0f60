/*
 * Fills the quest cards from the current state each time the box opens, then plays an opening
 * animation. Show runs the base Show first, updates the two cards and restarts the tweens on
 * AnimatedObjects. Both button and code close the box through the base class.
 */
#include "client/ravenshot/menu/QuestInfoMessageBox.h"

#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/Quest.h"
#include "client/ravenshot/menu/widgets/QuestItem.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

void QuestInfoMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { OnClick(); });
}

void QuestInfoMessageBox::Show(std::any data) {
    BaseMessageBox::Show(std::move(data));
    if (FacebookQuestItem) FacebookQuestItem->UpdateState();
    if (MainQuestItem) {
        if (const Quest* quest = DailyQuestsManager::CurrentQuest()) {
            MainQuestItem->Init(quest->Message, quest->RewardType != 0 ? CurrencyType::dollars : CurrencyType::coins,
                                quest->Reward,
                                QuestGoal::RewardClaimed() ? QuestItem::State::Closed : QuestItem::State::Open);
            // Progress is set only while the goal is unfinished; a finished quest whose reward is
            // not claimed yet stays Open without it.
            if (!quest->Goal.IsComplete())
                MainQuestItem->SetProgress(QuestGoal::CurrentValue(), quest->Goal.DesiredValue);
        } else {
            MainQuestItem->SetState(QuestItem::State::Closed);
            MainQuestItem->UpdateState();
        }
    }
    for (std::size_t i = 0; i < AnimatedObjects.size(); ++i) {
        if (!AnimatedObjects[i]) continue;
        engine::Transform& transform = AnimatedObjects[i]->GetTransform();
        // A tween left from an earlier opening would go on changing the scale that is reset here.
        engine::tween::Kill(&transform);
        transform.SetLocalScale({0.1f, 0.1f, 1.0f});
        engine::Ref<engine::GameObject> object = AnimatedObjects[i];
        // Objects start 0.05 s apart by index, so index 2 waits 0.1 s; a null entry still uses up
        // its turn. Height stays at 0.1 until the width is done.
        engine::tween::ScaleX(&transform, 1.0f, 0.625f)
            .SetDelay(static_cast<float>(i) * 0.05f)
            .SetEase(engine::tween::Ease::InOutBounce)
            .OnComplete([object] {
                // The object may be gone when the first tween ends, hence the Ref and this check.
                if (object) {
                    engine::tween::ScaleY(&object->GetTransform(), 1.0f, 0.125f)
                        .SetEase(engine::tween::Ease::InOutBounce);
                }
            });
    }
}
