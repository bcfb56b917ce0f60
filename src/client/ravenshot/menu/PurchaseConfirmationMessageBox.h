#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class IConfirmableItem;
class WeaponItem;

// The price and details of a weapon or a crate before it is bought with the game's own currency.
// That economy is not run in this version: buying says so and changes nothing.
class PurchaseConfirmationMessageBox : public BaseMessageBox {
public:
    static constexpr const char* UnavailableHeader = "Unavailable";
    static constexpr const char* UnavailableText = "Coins and dollars of the game are not available in this version.";

    engine::Ref<engine::ui::Text> PriceValue;
    engine::Ref<engine::ui::Image> CurrencyIcon;
    // [0] coins, [1] dollars.
    std::array<std::shared_ptr<engine::Sprite>, 2> CurrencySprites;
    engine::Ref<engine::GameObject> WeaponConfirmationContainer;
    engine::Ref<engine::ui::Image> AimTypeIcon;
    engine::Ref<engine::ui::Text> AimTypeLabel;
    // One per aim type.
    std::vector<std::shared_ptr<engine::Sprite>> AimTypeSprites;
    engine::Ref<WeaponItem> WeaponCard;
    engine::Ref<engine::ui::Text> WeaponDistanceValue;
    engine::Ref<engine::ui::Text> WeaponTimeValue;
    engine::Ref<engine::ui::Text> WeaponZoomValue;
    engine::Ref<engine::GameObject> CrateConfirmationContainer;
    engine::Ref<engine::ui::Text> CrateName;
    engine::Ref<engine::ui::Image> CrateIcon;
    engine::Ref<engine::ui::Button> BuyButton;
    engine::Ref<engine::ui::Button> CloseButton;

    // "Ravenshot rifles", "Marksman rifles" or "Iron sight".
    static std::string AimTypeText(AimType aimType);
    // (coins, dollars) asked for a price: the whole part, in the item's currency only.
    static std::pair<int, int> PriceToPay(float price, CurrencyType currency);

    // The item comes as an IConfirmableItem*. Anything else is logged ("Could not use this
    // item: ...") and refused before the box opens.
    void Show(std::any data) override;
    void Buy();
    void Close() override;

    bool ShowsWeapon() const { return static_cast<bool>(_weapon); }
    float Price() const { return _price; }
    CurrencyType Currency() const { return _currency; }

protected:
    void Awake() override;

private:
    engine::Ref<WeaponItem> _weapon;
    float _price = 0;
    CurrencyType _currency = CurrencyType::coins;
    std::string _kind;
};
