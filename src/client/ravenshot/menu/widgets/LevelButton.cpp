/*
 * Fills a level card and handles its tap. Start compares the player's level with the entry level
 * and keeps the result, which both the card's look and later taps go by. Initiate only connects
 * the button and does not depend on Start; until Start has run, the card counts as locked.
 */
#include "client/ravenshot/menu/widgets/LevelButton.h"

#include <string>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuPicture.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/MultiplayerLevelsWindow.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CustomUI {

namespace {

// Only the letters a to z change; other bytes, such as those of accented UTF-8 letters, pass
// through as they are.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

void LevelButton::Initiate() {
    // Repeated calls must not add a second listener, or one tap would be handled twice.
    if (_initiated) return;
    _initiated = true;
    if (CardButton) CardButton->onClick.AddListener(*this, [this] { OnLevelChosen(); });
}

void LevelButton::Start() {
    const PlayerData* player = DataHolder::Player();
    // Reaching the entry level exactly is enough: level 5 opens a card that asks for 5. Without
    // player data the card stays locked.
    _unlocked = player && player->Level() >= Level.MinEnterLevel;
    if (UnlockedInterface) UnlockedInterface->SetActive(_unlocked);
    if (LockedInterface) LockedInterface->SetActive(!_unlocked);
    if (NameText) NameText->SetText(Upper(Level.Name));
    if (CountryNameText) {
        CountryNameText->SetText(Upper(Level.CountryName));
        CountryNameText->SetColor(Level.CountryNameColor);
    }
    if (DistancesText) {
        using engine::text::NumberFormat;
        // Joins the first and last entries as they stand in the list, so the list must be in
        // ascending order to read as a range. An empty list clears the text.
        DistancesText->SetText(Level.Distances.empty() ? std::string()
                                                       : NumberFormat::ToString(Level.Distances.front()) + "-" +
                                                             NumberFormat::ToString(Level.Distances.back()) + "m");
    }
    if (PreviewImage) PreviewImage->SetSprite(MenuPicture::Load(Level.BackgroundPath));
    if (MinLevelText) MinLevelText->SetText("UNLOCKS AT LEVEL " + std::to_string(Level.MinEnterLevel));
}

void LevelButton::OnLevelChosen() {
    if (_unlocked) {
        if (LevelsWindow) LevelsWindow->OnLevelPicked(Level);
        return;
    }
    MessageBoxManager::ShowInfoMessage(
        "Error", "You must have at least level " + std::to_string(Level.MinEnterLevel) + " to enter.",
        YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
}

}  // namespace CustomUI
