#pragma once

#include <any>
#include <functional>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// Energy for the career mode, bought with the game's dollars. That economy is not run in this
// version: buying says so and changes nothing.
class AddEnergyMessageBox : public BaseMessageBox {
public:
    int SuperCurrencyPrice = 10;
    engine::Ref<engine::ui::Text> SuperCurrencyPriceText;
    engine::Ref<engine::ui::Button> BuyButton;
    engine::Ref<engine::ui::Button> CloseButton;
    // The career window's refill, run once the price was taken.
    std::function<void()> IncreaseEnergy;

    void Show(std::any data) override;
    void BuyEnergy();

protected:
    void Awake() override;
};
