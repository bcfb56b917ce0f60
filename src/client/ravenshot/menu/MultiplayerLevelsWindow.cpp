/*
 * Shows the level cards and active weapon for one aim type, and leads from a picked level to the
 * lobby. OnShown takes the aim type from its argument, switches the carousel and containers to it,
 * and reloads the weapon picture only when the active weapon has changed. OnLevelPicked stores the
 * level in the shared MatchInformation before calling Connect, which reads the aim type back from
 * there to build the game mode.
 */
#include "client/ravenshot/menu/MultiplayerLevelsWindow.h"

#include <memory>
#include <string>

#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MenuPicture.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/widgets/LevelButton.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "client/ravenshot/service/ConnectionChecker.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::string MultiplayerLevelsWindow::AimTypeName(int aimType) {
    switch (aimType) {
        case static_cast<int>(AimType::IronSight):
            return "Iron sight";
        case static_cast<int>(AimType::Marksman):
            return "Marksman rifles";
        case static_cast<int>(AimType::Ravenshot):
            return "Ravenshot rifles";
        default:
            return {};
    }
}

void MultiplayerLevelsWindow::Awake() {
    if (WeaponButton) WeaponButton->onClick.AddListener(*this, [this] { ToWeaponList(); });
    for (auto* card : GetGameObject().GetComponentsInChildren<CustomUI::LevelButton>(true)) card->Initiate();
}

void MultiplayerLevelsWindow::OnShown(std::any args) {
    WindowShown.Raise(*this);
    // The pointer form of any_cast gives null unless the stored type matches exactly, so int and
    // AimType are tried in turn. With any other argument, or none, the last chosen type stays.
    if (const int* aimType = std::any_cast<int>(&args)) {
        _chosenAimType = *aimType;
    } else if (const AimType* type = std::any_cast<AimType>(&args)) {
        _chosenAimType = static_cast<int>(*type);
    }
    // A negative type becomes a huge unsigned number and fails the bounds check below. No index
    // then matches in the loop, so every container is hidden.
    const auto chosen = static_cast<std::size_t>(_chosenAimType);
    if (Carousel && chosen < LevelContainers.size() && LevelContainers[chosen]) {
        Carousel->SetContent(engine::RectTransform::Of(*LevelContainers[chosen]));
        Carousel->Init(nullptr, false);
    }
    for (std::size_t i = 0; i < LevelContainers.size(); ++i) {
        if (LevelContainers[i]) LevelContainers[i]->SetActive(static_cast<int>(i) == _chosenAimType);
    }
    std::string heading = AimTypeName(_chosenAimType);
    for (char& c : heading) {
        // Only ASCII letters change: "Iron sight" becomes "IRON SIGHT".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (ModeName) ModeName->SetText(heading);

    PlayerData* player = DataHolder::Player();
    if (!player) return;
    const std::int32_t active = player->GetActiveWeaponID(_chosenAimType);
    // Skips loading a picture that is already shown. The initial -1 also equals the id for no
    // active weapon, so such a player causes no lookup on the first show.
    if (active == _loadedWeaponId) return;
    const Weapon* weapon = DataHolder::FindWeapon(active);
    if (!weapon) {
        GetDevice().Log().Warning("levels: no weapon " + std::to_string(active) + " to show");
        return;
    }
    if (ActiveWeaponImage) ActiveWeaponImage->SetSprite(MenuPicture::Load(weapon->PathToPreviewTexture()));
    if (ActiveWeaponName) ActiveWeaponName->SetText(weapon->Name);
    // Set only after a weapon was found, so a failed lookup is tried again on the next show.
    _loadedWeaponId = weapon->ID;
}

void MultiplayerLevelsWindow::OnLevelPicked(const MultiplayerLevel& level) {
    MatchInformation* match = MatchInformation::Instance();
    if (!match) match = &MatchInformation::Create();
    match->Level = level;
    _chosenLevelId = level.ID;
    Connect();
}

void MultiplayerLevelsWindow::ToWeaponList() {
    MenuManager::ShowWindow(WindowType::WeaponList, MenuManager::WindowShowMode::HidePrevious, _chosenAimType);
}

void MultiplayerLevelsWindow::Connect() {
    // Tested before the game mode is replaced: offline, the match keeps its previous mode, though
    // the picked level is already stored.
    if (!ConnectionChecker::InternetAvailable()) {
        MessageBoxManager::ShowInfoMessage("Connection error", "Could not connect to server.",
                                           YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
        return;
    }
    MatchInformation* match = MatchInformation::Instance();
    if (!match) match = &MatchInformation::Create();
    auto mode = std::make_shared<MultiplayerMode>();
    mode->UsedAimType = match->Level.UsedAimType;
    match->GameMode = mode;
    MenuManager::ShowWindow(WindowType::Lobby, MenuManager::WindowShowMode::HidePrevious, {});
}
