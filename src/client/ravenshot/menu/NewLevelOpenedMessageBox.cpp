/*
 * Presents a newly opened level and offers either play or a trip to the weapon list, depending on
 * whether the player owns a weapon of the level's aim type. Show keeps its own copy of the level,
 * and both button handlers work from that copy. OnPlay writes mode and level into the shared
 * MatchInformation, connects, and then opens the lobby.
 */
#include "client/ravenshot/menu/NewLevelOpenedMessageBox.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MenuPicture.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void NewLevelOpenedMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (PlayButton) PlayButton->onClick.AddListener(*this, [this] { OnPlay(); });
    if (GoToStoreButton) GoToStoreButton->onClick.AddListener(*this, [this] { OnGoToStore(); });
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

void NewLevelOpenedMessageBox::Show(std::any data) {
    const MultiplayerLevel* level = std::any_cast<MultiplayerLevel>(&data);
    if (!level) throw std::invalid_argument("the new-level box needs a two-player level");
    // The pointer looks into data, which is moved away on the next line, so the level is copied
    // first and only the copy is used from there on.
    _openedLevel = *level;
    BaseMessageBox::Show(std::move(data));
    const PlayerData* player = DataHolder::Player();
    // Exactly one of the two action objects is switched on. Without player data the player counts
    // as unarmed and gets the way to the weapons.
    const bool armed = player && player->HasWeaponOfType(static_cast<int>(_openedLevel.UsedAimType));
    if (ActionButtons[0]) ActionButtons[0]->SetActive(!armed);
    if (ActionButtons[1]) ActionButtons[1]->SetActive(armed);
    if (LevelPreview) LevelPreview->SetSprite(MenuPicture::Load(_openedLevel.BackgroundPath));
    if (LevelName) LevelName->SetText(_openedLevel.Name);
    if (LevelCountry) {
        LevelCountry->SetText(_openedLevel.CountryName);
        LevelCountry->SetColor(_openedLevel.CountryNameColor);
    }
}

void NewLevelOpenedMessageBox::OnPlay() {
    MatchInformation* match = MatchInformation::Instance();
    if (!match) match = &MatchInformation::Create();
    auto mode = std::make_shared<MultiplayerMode>();
    mode->UsedAimType = _openedLevel.UsedAimType;
    // Mode and level are both set before ConnectToGame, so the match is complete when connecting
    // begins.
    match->GameMode = mode;
    match->Level = _openedLevel;
    if (auto* app = Ravenshot::ApplicationManager::Instance()) {
        try {
            app->ConnectToGame(false);
        } catch (const std::exception&) {
            // Logged by the manager; the player is told and stays in the menu.
            MessageBoxManager::ShowInfoMessage("Connection error", "Could not connect to server.",
                                               YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
            // Leaves before the lobby is opened; the match keeps the mode and level set above.
            return;
        }
    }
    MenuManager::ShowWindow(MenuManager::WindowType::Lobby, MenuManager::WindowShowMode::HidePrevious, false);
}

void NewLevelOpenedMessageBox::OnGoToStore() {
    // Opens over the current window instead of hiding it, as the lobby does, and passes the aim
    // type as an int.
    MenuManager::ShowWindow(MenuManager::WindowType::WeaponList, MenuManager::WindowShowMode::OnTopOfPrevious,
                            static_cast<int>(_openedLevel.UsedAimType));
}
