/*
 * Puts the weapon whose id arrives as an int on the card and then opens the base box; the argument
 * check and the lookup come first, so a bad id stops before anything is shown.
 */
#include "client/ravenshot/menu/ItemRecievedMessageBox.h"

#include <stdexcept>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "engine/ui/Button.h"

void ItemRecievedMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

void ItemRecievedMessageBox::Show(std::any data) {
    const int* id = std::any_cast<int>(&data);
    if (!id) throw std::invalid_argument("the received-weapon box needs a weapon id");
    const Weapon& weapon = DataHolder::GetWeaponByID(*id);
    if (WeaponToShow) WeaponToShow->Init(weapon);
    BaseMessageBox::Show(std::move(data));
}
