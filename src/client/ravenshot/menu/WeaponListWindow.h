#pragma once

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "client/ravenshot/data/Weapon.h"
#include "client/ravenshot/menu/BaseWindow.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Resources;
class Sprite;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class SnapScrollRect;
class WeaponItem;

// The arsenal: a weapon card per weapon of the game, a tab per aim type, and the panel of the
// selected card with its values, their differences from the equipped weapon, and equip, buy and
// practice. In training mode (opened from the modes window) only practice is offered.
//
// The cards of the open tab sit on the carousel; the card in its middle is the one the panel
// describes.
class WeaponListWindow : public BaseWindow {
public:
    enum class ActionButton : int { Equip = 0, Equipped = 1, Buy = 2, Practice = 3 };
    static constexpr int AimTypeCount = 3;

    std::vector<engine::Ref<engine::ui::Button>> AimButtons;
    // [0] tab not selected, [1] selected.
    std::array<std::shared_ptr<engine::Sprite>, 2> TabBackgrounds;
    // One per aim type, at the type's number.
    std::vector<engine::Ref<engine::GameObject>> CardContainers;
    // The card template: makes a card under a container.
    std::function<WeaponItem&(engine::GameObject& container, const Weapon& weapon)> MakeCard;
    engine::Ref<engine::ui::CanvasGroup> InfoPanel;
    // [0] a better value, [1] a worse one.
    std::array<engine::Color, 2> DeltaColors{engine::Color{0.2f, 0.8f, 0.2f, 1.0f},
                                             engine::Color{0.9f, 0.2f, 0.2f, 1.0f}};
    engine::Ref<engine::ui::Text> RangeValue;
    engine::Ref<engine::ui::Image> RangeArrow;
    engine::Ref<engine::ui::Text> RangeDelta;
    engine::Ref<engine::ui::Text> TimeValue;
    engine::Ref<engine::ui::Image> TimeArrow;
    engine::Ref<engine::ui::Text> TimeDelta;
    engine::Ref<engine::ui::Text> ZoomValue;
    engine::Ref<engine::ui::Image> ZoomArrow;
    engine::Ref<engine::ui::Text> ZoomDelta;
    engine::Ref<engine::ui::Button> PracticeButton;
    // At the ActionButton's number; the last one is practice.
    std::vector<engine::Ref<engine::GameObject>> ActionButtons;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::ui::Image> CurrencyIcon;
    // One per currency, at its number.
    std::array<std::shared_ptr<engine::Sprite>, 2> CurrencySprites;
    engine::Ref<SnapScrollRect> Carousel;

    // The weapons the game offers (those in game, in list order), read from the resources when
    // nothing has filled them yet.
    static void LoadGameWeapons(const engine::Resources& resources);

    void OnShown(std::any args) override;
    void Close() override;

    // Throws std::out_of_range for an aim type without a tab.
    void AimButtonOnclick(int aimType);
    // Opens the tab of the weapon's aim type with its card selected; no card with that id: nothing.
    void SelectItem(std::int32_t weaponID);
    void UseItem();
    void BuyItem();
    void GoToPractice();
    void DisableInfoPanel();
    void EnableInfoPanel();
    void UpdateInfoPanel();
    // Puts the card at index of the open tab in the middle, clamped to its cards.
    void Select(int index);

    bool Training() const { return _training; }
    int OpenTab() const { return _openTab; }
    WeaponItem* SelectedCard() const;
    WeaponItem* EquippedCard() const { return _currentItem.Get(); }
    const std::vector<engine::Ref<WeaponItem>>& Cards() const { return _items; }
    // The cards of one tab, in list order.
    std::vector<WeaponItem*> CardsOf(int aimType) const;

    // The shown difference: its absolute value, and whether it counts as better (any positive one).
    static void ConfigurateField(engine::ui::Text* deltaText, engine::ui::Image* arrow, float value,
                                 const std::array<engine::Color, 2>& colors);

protected:
    void Awake() override;

private:
    void BuildCards();
    void FindCurrentItem();
    void OpenTabOrFirst(int aimType);

    void ListenToCarousel();

    std::vector<engine::Ref<WeaponItem>> _items;
    std::vector<engine::Subscription> _carouselListeners;
    engine::Ref<WeaponItem> _currentItem;
    int _openTab = 0;
    int _selected = 0;
    bool _training = false;
    bool _built = false;
};
