#pragma once

#include <any>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

// The player has no weapon of the chosen aim type: the way to the weapon list.
class BuyWeaponRequestMessageBox : public BaseMessageBox {
public:
    engine::Ref<engine::ui::Button> GoToShopButton;
    engine::Ref<engine::ui::Button> CloseButton;

    // The aim type comes as a boxed whole number; anything else keeps the previous choice.
    void Show(std::any data) override;
    void GoToShop();

    int Choice() const { return _choice; }

protected:
    void Awake() override;

private:
    int _choice = 0;
};
