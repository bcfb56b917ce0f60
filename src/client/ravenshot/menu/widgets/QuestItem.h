/*
 * Declares the card's widgets, its stored quest state and the calls that change it. The state
 * lives in four private fields, which getters and SetState reach without touching a widget.
 * InitFacebookQuest takes no quest data: it goes straight to UpdateState, so what the fields and
 * IsFacebookQuest hold at that moment is what counts.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "client/ravenshot/data/Weapon.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class BaseMessageBox;

// A quest card: the daily quest or the social-account quest, its reward and progress, and the
// claim of a reached goal.
class QuestItem : public engine::Behaviour {
public:
    enum class State : int { Open = 0, Closed = 1 };
    // Public, so code outside the card can refer to the same key.
    static constexpr const char* FacebookClaimedKey = "FB_rewardClaimed";

    engine::Ref<BaseMessageBox> ParentMessageBox;
    engine::Ref<engine::ui::Image> RewardIcon;
    engine::Ref<engine::ui::Text> RewardValueText;
    engine::Ref<engine::ui::Text> QuestInfo;
    engine::Ref<engine::ui::Image> ProgressRadial;
    engine::Ref<engine::ui::Text> ProgressInfo;
    engine::Ref<engine::GameObject> OpenObjects;
    engine::Ref<engine::GameObject> ClosedObjects;
    engine::Ref<engine::GameObject> RewardReadyObjects;
    engine::Ref<engine::GameObject> InProgressObjects;
    engine::Ref<engine::GameObject> FacebookObjects;
    engine::Ref<engine::ui::Button> ClaimButton;
    // [0] coins, [1] dollars.
    std::array<std::shared_ptr<engine::Sprite>, 2> RewardSprites;
    // False unless set from outside; Init has no parameter for it.
    bool IsFacebookQuest = false;

    static bool FacebookQuestRewardClaimed();
    static void SetFacebookQuestRewardClaimed(bool claimed);

    void Init(const std::string& description, CurrencyType rewardCurrency, int rewardAmount, State state);
    void SetProgress(float value, float maxValue);
    void Close();
    void InitFacebookQuest() { UpdateState(); }
    void UpdateState();
    void ClaimReward();

    State GetState() const { return _state; }
    // Only stores the value; UpdateState is a separate call.
    void SetState(State state) { _state = state; }
    bool Complete() const { return _complete; }

protected:
    void Awake() override;

private:
    // Until something changes these fields, a card counts as open and not complete, with a reward
    // of 0 coins.
    State _state = State::Open;
    CurrencyType _rewardCurrency = CurrencyType::coins;
    int _rewardValue = 0;
    bool _complete = false;
};
