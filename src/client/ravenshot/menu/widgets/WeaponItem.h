#pragma once

#include <string>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "client/ravenshot/menu/IConfirmableItem.h"
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class WeaponListWindow;

// The weapon card: picture, name, class and its stars. The weapon list makes one per weapon of the
// game; the purchase and received-weapon boxes hold one each.
class WeaponItem : public engine::Behaviour, public IConfirmableItem {
public:
    // The list that made the card; none for the cards inside boxes.
    engine::Ref<WeaponListWindow> ListWindow;
    // One tint per weapon class.
    std::vector<engine::Color> ClassColors;
    engine::Ref<engine::ui::Image> Icon;
    engine::Ref<engine::ui::Text> NameText;
    engine::Ref<engine::ui::Text> ClassText;
    engine::Ref<engine::ui::Image> ClassImage;
    // Left to right.
    std::vector<engine::Ref<engine::GameObject>> Stars;

    static std::string ClassName(Weapon::WeaponClass weaponClass);

    const Weapon& GetWeapon() const { return _weapon; }
    void Init(const Weapon& source);
    std::int32_t GetID() const { return _weapon.ID; }

    void BuyWeaponRequest();
    void UseThisWeapon();
    // After the price was taken: the service is told and the reward screen shows the weapon.
    void UnlockThisWeapon();
    void GoToPractice() {}

    float GetPrice() const override { return _weapon.Price; }
    CurrencyType GetCurrency() const override { return _weapon.Currency; }

private:
    void InitInfo();

    Weapon _weapon;
};
