#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "client/ravenshot/menu/IConfirmableItem.h"
#include "engine/Behaviour.h"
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

// A crate card: its chance per weapon class, its price, and the opening that draws a weapon.
class Crate : public engine::Behaviour, public IConfirmableItem {
public:
    static constexpr const char* CompensationSource = "crate_weapon_compensation";

    std::string Name;
    // Percent per weapon class, in class order.
    std::vector<int> CrateOptions;
    float Price = 0.0f;
    CurrencyType ValueToPay = CurrencyType::coins;
    std::shared_ptr<engine::Sprite> Preview;
    std::vector<engine::Ref<engine::ui::Text>> ChanceTexts;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::ui::Image> PreviewIcon;
    // The coins icon, then the dollars icon.
    std::array<engine::Ref<engine::GameObject>, 2> CurrencyImages;
    engine::Ref<engine::ui::Button> BuyButton;

    float GetPrice() const override { return Price; }
    CurrencyType GetCurrency() const override { return ValueToPay; }
    std::string ConfirmationName() const override { return Name; }
    std::shared_ptr<engine::Sprite> ConfirmationPreview() const override { return Preview; }

    // The price as the card shows it: a whole number, the thousands apart from the units by a
    // space, a leading space below 1000 ("1 500", " 500").
    static std::string PriceString(float price);
    // The class a roll of 1 to the options' total falls in, the chances taken one after another
    // (with 60, 25, 10, 5: rolls 1 to 60 are class 0, 61 to 85 class 1, and so on).
    static int ClassForRoll(const std::vector<int>& options, int roll);
    // What an owned weapon is worth instead: [currency, amount], halved with an even chance.
    static std::pair<CurrencyType, int> Compensation(CurrencyType currency, float price, bool halve);

    // Opens the purchase box with this crate; without one in the scene, says at once that the
    // game's coins and dollars cannot be spent here.
    void BuyCrateRequest();
    // Draws a weapon class and a weapon of it; a weapon the player owns, or a class without any
    // weapon, is paid back on the reward screen instead. onComplete gets the granted weapon, or
    // none when it was paid back.
    void OpenCrate(std::function<void(const Weapon*)> onComplete);
    // Fills the card.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowCompensation(CurrencyType currency, float price);
};
