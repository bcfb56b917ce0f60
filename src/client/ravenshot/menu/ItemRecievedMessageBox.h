#pragma once

#include <any>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

class WeaponItem;

// A received weapon, by id, on a weapon card.
class ItemRecievedMessageBox : public BaseMessageBox {
public:
    engine::Ref<WeaponItem> WeaponToShow;
    engine::Ref<engine::ui::Button> CloseButton;

    // Throws std::invalid_argument, before anything shows, for data that is not the id of a
    // weapon of the game.
    void Show(std::any data) override;

protected:
    void Awake() override;
};
