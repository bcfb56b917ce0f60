/*
 * Shows a quest row and hands out its reward. Init stores the reward and the state, SetProgress
 * updates an open row's gauge, and both finish in UpdateState, which works out completion again
 * and switches the groups of objects to match. A claim relies on the completion stored by the last
 * such update, not on a fresh check.
 */
#include "client/ravenshot/menu/widgets/QuestItem.h"

#include <any>
#include <vector>

#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/Quest.h"
#include "client/ravenshot/menu/BaseMessageBox.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

bool QuestItem::FacebookQuestRewardClaimed() {
    return engine::Device::Current().Prefs().GetInt(FacebookClaimedKey, 0) == 1;
}

void QuestItem::SetFacebookQuestRewardClaimed(bool claimed) {
    engine::Device::Current().Prefs().SetInt(FacebookClaimedKey, claimed ? 1 : 0);
}

void QuestItem::Awake() {
    if (ClaimButton) ClaimButton->onClick.AddListener(*this, [this] { ClaimReward(); });
}

void QuestItem::Init(const std::string& description, CurrencyType rewardCurrency, int rewardAmount, State state) {
    if (QuestInfo) QuestInfo->SetText(description);
    _rewardCurrency = rewardCurrency;
    _rewardValue = rewardAmount;
    // The first picture is for coins; the second serves any other currency.
    if (RewardIcon) RewardIcon->SetSprite(RewardSprites[rewardCurrency == CurrencyType::coins ? 0 : 1]);
    if (RewardValueText) RewardValueText->SetText(std::to_string(rewardAmount));
    _state = state;
    UpdateState();
}

void QuestItem::SetProgress(float value, float maxValue) {
    if (_state != State::Open) return;
    // A maximum of zero would divide by zero, so it shows an empty gauge; 3 of 4 fills it to 0.75.
    if (ProgressRadial) ProgressRadial->SetFillAmount(maxValue != 0.0f ? value / maxValue : 0.0f);
    if (ProgressInfo) ProgressInfo->SetText(engine::text::NumberFormat::ToString(value));
    UpdateState();
}

void QuestItem::Close() {
    _state = State::Closed;
    UpdateState();
}

void QuestItem::UpdateState() {
    if (IsFacebookQuest) {
        _complete = _state == State::Closed;
    } else {
        // An ordinary row asks the current daily quest and ignores the numbers given to
        // SetProgress. Having no current quest counts as complete.
        const Quest* quest = DailyQuestsManager::CurrentQuest();
        _complete = !quest || quest->Goal.IsComplete();
    }
    // Two independent choices are shown here: closed or open, and complete or not. An open row
    // whose goal is met therefore shows both its open and its reward objects.
    SetActive(ClosedObjects, _state == State::Closed);
    SetActive(OpenObjects, _state == State::Open);
    SetActive(RewardReadyObjects, _complete);
    SetActive(InProgressObjects, !_complete && !IsFacebookQuest);
    SetActive(FacebookObjects, !_complete && IsFacebookQuest);
}

void QuestItem::ClaimReward() {
    // Once claimed, the row is closed, so a second tap gives nothing.
    if (!_complete || _state != State::Open) return;
    const bool dollars = _rewardCurrency == CurrencyType::dollars && _rewardValue > 0;
    const bool coins = _rewardCurrency == CurrencyType::coins;
    const int currency = static_cast<int>(dollars ? CurrencyType::dollars : CurrencyType::coins);
    // A coin reward of 50 passes on coins and 50; a dollar reward of 0 passes on coins and 0.
    const int amount = dollars || coins ? _rewardValue : 0;
    // The reward screen gets its values by position: currency, amount, source.
    MenuManager::ShowWindow(MenuManager::WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious,
                            std::vector<std::any>{currency, amount, std::string("quest")});
    _state = State::Closed;
    QuestGoal::SetRewardClaimed(true);
    UpdateState();
    if (ParentMessageBox) ParentMessageBox->Close();
}
