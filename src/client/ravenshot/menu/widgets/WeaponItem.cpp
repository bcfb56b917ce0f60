/*
 * Shows one weapon on a card and passes on the player's actions with it. Init stores the weapon,
 * and the display, the price shown to the confirmation box and the ids sent by the actions all
 * come from that stored value. UnlockThisWeapon does not itself add the weapon to the player's
 * data: it dispatches the id and opens the reward window.
 */
#include "client/ravenshot/menu/widgets/WeaponItem.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MenuPicture.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/WeaponListWindow.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string WeaponItem::ClassName(Weapon::WeaponClass weaponClass) {
    switch (weaponClass) {
        case Weapon::WeaponClass::Common:
            return "Common";
        case Weapon::WeaponClass::Rare:
            return "Rare";
        case Weapon::WeaponClass::Epic:
            return "Epic";
        case Weapon::WeaponClass::Legendary:
            return "Legendary";
    }
    // A class value outside the enum is shown as its number.
    return std::to_string(static_cast<int>(weaponClass));
}

void WeaponItem::Init(const Weapon& source) {
    _weapon = source;
    InitInfo();
}

void WeaponItem::InitInfo() {
    if (Icon) Icon->SetSprite(MenuPicture::Load(_weapon.PathToPreviewTexture()));
    if (NameText) NameText->SetText(_weapon.Name);
    const int weaponClass = static_cast<int>(_weapon.Class);
    if (ClassText) ClassText->SetText(ClassName(_weapon.Class));
    // A class without a matching colour leaves the image's present tint.
    if (ClassImage && weaponClass >= 0 && weaponClass < static_cast<int>(ClassColors.size())) {
        ClassImage->SetColor(ClassColors[static_cast<std::size_t>(weaponClass)]);
    }
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        // Class value 2 lights stars 0, 1 and 2, so a class shows one star more than its value.
        if (Stars[i]) Stars[i]->SetActive(weaponClass >= static_cast<int>(i));
    }
}

void WeaponItem::BuyWeaponRequest() {
    // A weapon in another currency opens no confirmation.
    if (_weapon.Currency != CurrencyType::coins && _weapon.Currency != CurrencyType::dollars) return;
    // The cast selects the interface base, through which the box can read GetPrice and
    // GetCurrency.
    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::PurchaseConfirmation, static_cast<IConfirmableItem*>(this));
}

void WeaponItem::UseThisWeapon() {
    // The active weapon is kept per aim type, so this replaces only the one of the same type.
    if (PlayerData* player = DataHolder::Player()) player->SetWeapon(static_cast<int>(_weapon.AimType), _weapon.ID);
}

void WeaponItem::UnlockThisWeapon() {
    // Cards held by boxes have no list to refresh.
    if (ListWindow) ListWindow->UpdateInfoPanel();
    NetworkingObserver::Dispatch(NetworkingEvent::WeaponReceived, RequestType::AddWeapon, _weapon.ID);
    MenuManager::ShowWindow(MenuManager::WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious,
                            _weapon.ID);
}
