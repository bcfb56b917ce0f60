#pragma once

#include <string>

#include "client/services/RealMoneyPackage.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// One deposit offer tile: the offer line, its picture, the payment badge, the bonus badge when the
// package credits more than it costs, and the buy button.
class DepositMoneyPackage : public engine::Behaviour {
public:
    // Raised with the package id when the buy button is clicked.
    engine::Event<const std::string&> buyClicked;

    // Scene data.
    engine::Ref<engine::ui::Text> _amount;
    engine::Ref<engine::ui::Text> _price;
    engine::Ref<engine::ui::Image> _bonusImage;
    engine::Ref<engine::ui::Text> _bonusAmount;
    engine::Ref<engine::ui::Text> _bonusText;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Image> _paypalImage;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Button> _buyButton;

    std::string id;
    std::string imageUrl;

    // Routes the buy button's click, once: a click counts only while the tile is shown.
    void Initiate();
    void Clear();
    // False when the package's amount or price is not a number; the tile is then left cleared.
    bool SetData(const RealMoneyPackage& packageData);
    // Downloads the picture; one that does not arrive leaves the tile without one.
    engine::Task SetImage();
    void ShowUI();

    bool IsBonus() const { return _isBonus; }
    bool IsBuyable() const { return _buyable; }

private:
    bool _isBonus = false;
    bool _buyable = false;
    bool _wired = false;
};
