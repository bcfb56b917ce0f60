/*
 * Fills an achievement card from the data given to Init: texts, icon, fading, the container for
 * its state and, for an open achievement, the reward amounts.
 */
#include "client/ravenshot/menu/widgets/AchievementView.h"

#include <stdexcept>

#include "client/ravenshot/common/CommonUtils.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/image/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void AchievementView::Init(std::shared_ptr<engine::Texture> icon, const std::string& name,
                           const std::string& description, bool completed, const std::string& googleID) {
    // Without an icon the card keeps the sprite it already has.
    if (icon) {
        Icon = engine::Sprite::FromTexture(std::move(icon));
        if (IconImage) IconImage->SetSprite(Icon);
    }
    Name = name;
    if (NameText) NameText->SetText(name);
    if (DescriptionText) DescriptionText->SetText(description);
    GoogleID = googleID;
    // The group fades the whole card at once, to half opacity while the achievement is open; it is
    // added if the object has none.
    engine::ui::CanvasGroup* group = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = &GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(completed ? 1.0f : 0.5f);
    if (StateContainers[0]) StateContainers[0]->SetActive(completed);
    if (StateContainers[1]) StateContainers[1]->SetActive(!completed);
    // A completed card, or one without an id, leaves the reward texts untouched.
    if (completed || googleID.empty()) return;
    int coins = 0;
    int dollars = 0;
    try {
        CommonUtils::GetRewardValue(googleID, coins, dollars);
    } catch (const std::out_of_range&) {
        // A card for an achievement the game does not list pays nothing; the menu goes on.
        GetDevice().Log().Warning("achievement card: no achievement " + googleID);
    }
    const int values[2] = {coins, dollars};
    for (int i = 0; i < 2; ++i) {
        if (!RewardTexts[i]) continue;
        RewardTexts[i]->SetText(std::to_string(values[i]));
        // Hiding the parent removes everything grouped with the amount: 100 coins and 0 dollars
        // show the coin part only.
        if (engine::GameObject* parent = RewardTexts[i]->GetGameObject().Parent()) parent->SetActive(values[i] > 0);
    }
}

float AchievementView::Opacity() const {
    const auto* group = GetGameObject().GetComponent<engine::ui::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}
