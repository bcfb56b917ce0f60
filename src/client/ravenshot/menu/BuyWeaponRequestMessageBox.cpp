/*
 * Stores the aim type given to Show as a number and passes it to the weapon list when the player
 * goes to the shop.
 */
#include "client/ravenshot/menu/BuyWeaponRequestMessageBox.h"

#include "client/ravenshot/data/Weapon.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "engine/ui/Button.h"

void BuyWeaponRequestMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (GoToShopButton) GoToShopButton->onClick.AddListener(*this, [this] { GoToShop(); });
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

void BuyWeaponRequestMessageBox::Show(std::any data) {
    // Passed as a copy, not moved, because the casts below still read data.
    BaseMessageBox::Show(data);
    if (const int* choice = std::any_cast<int>(&data)) {
        _choice = *choice;
    } else if (const AimType* type = std::any_cast<AimType>(&data)) {
        _choice = static_cast<int>(*type);
    }
}

void BuyWeaponRequestMessageBox::GoToShop() {
    MenuManager::ShowWindow(MenuManager::WindowType::WeaponList, MenuManager::WindowShowMode::HidePrevious, _choice);
}
