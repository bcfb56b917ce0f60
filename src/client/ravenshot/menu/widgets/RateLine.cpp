/*
 * Fills one table row from plain values and shows or hides it as a whole. Init checks each widget
 * before use, so a row prefab may leave some out. For the player's own row the name and country
 * come from DataHolder when a player is loaded, otherwise from the arguments.
 */
#include "client/ravenshot/menu/widgets/RateLine.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/FlagLoader.h"
#include "engine/image/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void RateLine::Init(const std::string& name, std::int32_t score, std::int32_t position, std::int32_t countryId,
                    bool isLocalPlayer, bool invisible, bool isExperience) {
    const PlayerData* player = DataHolder::Player();
    const bool medal = position >= 1 && position <= 3;
    if (PositionIcon) {
        PositionIcon->GetGameObject().SetActive(medal);
        // Position 1 takes Medals[0] and position 3 Medals[2]; the medal test keeps the index in
        // range.
        if (medal) PositionIcon->SetSprite(Medals[static_cast<std::size_t>(position - 1)]);
    }
    if (PositionText) {
        PositionText->GetGameObject().SetActive(!medal);
        // A player without a rank has no number to show.
        PositionText->SetText(position >= 1 ? std::to_string(position) : "-");
    }
    const std::int32_t country = isLocalPlayer && player ? player->Country : countryId;
    if (Flag) Flag->SetSprite(engine::Sprite::FromTexture(FlagLoader::GetFlag(country)));
    if (NameText) NameText->SetText(isLocalPlayer && player ? player->Name : name);
    if (ScoreText) ScoreText->SetText(std::to_string(score));
    if (Background) Background->SetSprite(Backgrounds[isLocalPlayer ? 1 : 0]);
    // The parameter means visible despite the method's name, hence the negation.
    SwitchInvisibility(!invisible);
    if (ScoreIcon) ScoreIcon->SetSprite(ScoreIcons[isExperience ? 1 : 0]);
}

// Changes only the alpha, so a hidden row stays active.
void RateLine::SwitchInvisibility(bool visible) {
    if (Group) Group->SetAlpha(visible ? 1.0f : 0.0f);
}

// A row without a group cannot be hidden, so it counts as visible.
bool RateLine::Visible() const { return !Group || Group->Alpha() > 0.0f; }
