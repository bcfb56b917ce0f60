/*
 * Builds the weapon cards once, then on each opening picks a tab from the argument and describes
 * the selected card in the info panel. The open tab decides which cards count: CardsOf filters by
 * it, FindCurrentItem looks for the equipped card in it, and SelectedCard asks the carousel or,
 * without one, uses the stored index. UpdateInfoPanel reads the results, so the tab and the
 * equipped card must be settled before it runs. The carousel's events keep the panel in step while
 * the window is open.
 */
#include "client/ravenshot/menu/WeaponListWindow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "engine/Device.h"
#include "engine/Transform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::text::NumberFormat;

// Lets callers pass entries of the scene lists that were left unset.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void WeaponListWindow::LoadGameWeapons(const engine::Resources& resources) {
    auto& weapons = DataHolder::GameWeapons();
    // A list that is already filled is kept, whoever filled it. A failed load leaves it unset, so
    // a later call can try again.
    if (weapons) return;
    auto all = Weapon::LoadAll(resources);
    if (!all) return;
    std::vector<Weapon> inGame;
    for (Weapon& weapon : *all) {
        if (weapon.IsInGame) inGame.push_back(std::move(weapon));
    }
    weapons = std::move(inGame);
}

void WeaponListWindow::Awake() {
    for (std::size_t i = 0; i < AimButtons.size(); ++i) {
        if (!AimButtons[i]) continue;
        AimButtons[i]->onClick.AddListener(*this, [this, i] {
            // There may be more tab buttons than card containers, and AimButtonOnclick throws for
            // a tab it lacks. The error is logged here so that it does not escape into the click
            // event.
            try {
                AimButtonOnclick(static_cast<int>(i));
            } catch (const std::exception& error) {
                GetDevice().Log().Error(error.what());
            }
        });
    }
    // Action entries are plain objects, so the button is looked up on each one. An entry that is
    // unset or has no button stays without a handler.
    auto wire = [this](engine::Ref<engine::GameObject>& object, void (WeaponListWindow::*handler)()) {
        if (!object) return;
        if (auto* button = object->GetComponent<engine::ui::Button>()) {
            button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
        }
    };
    if (ActionButtons.size() > static_cast<std::size_t>(ActionButton::Equip))
        wire(ActionButtons[static_cast<std::size_t>(ActionButton::Equip)], &WeaponListWindow::UseItem);
    if (ActionButtons.size() > static_cast<std::size_t>(ActionButton::Buy))
        wire(ActionButtons[static_cast<std::size_t>(ActionButton::Buy)], &WeaponListWindow::BuyItem);
    // Needs at least four entries and then wires the last one, the same entry that training mode
    // leaves visible.
    if (!ActionButtons.empty() && ActionButtons.size() > static_cast<std::size_t>(ActionButton::Practice))
        wire(ActionButtons.back(), &WeaponListWindow::GoToPractice);
    if (PracticeButton) PracticeButton->onClick.AddListener(*this, [this] { GoToPractice(); });
}

void WeaponListWindow::OnShown(std::any args) {
    WindowShown.Raise(*this);
    // Cards come first, because choosing a tab or a weapon below searches them. The training flag
    // is cleared next, since the window object is reused and may have been in training mode last
    // time.
    BuildCards();
    _training = false;
    try {
        // The pointer form of any_cast matches the exact type and gives null otherwise, so a bool
        // is never taken for a tab number. True or false both open tab 0; an int or AimType names
        // the tab, a Weapon selects its card, and anything else, including an empty argument,
        // opens tab 0.
        if (const bool* training = std::any_cast<bool>(&args)) {
            _training = *training;
            AimButtonOnclick(0);
        } else if (const int* aimType = std::any_cast<int>(&args)) {
            AimButtonOnclick(*aimType);
        } else if (const AimType* type = std::any_cast<AimType>(&args)) {
            AimButtonOnclick(static_cast<int>(*type));
        } else if (const Weapon* weapon = std::any_cast<Weapon>(&args)) {
            SelectItem(weapon->ID);
        } else {
            AimButtonOnclick(0);
        }
    } catch (const std::exception& error) {
        GetDevice().Log().Error(std::string("weapon list: ") + error.what());
        // Tab 0 can be missing too, when there are no containers, so the second attempt goes
        // through the variant that logs instead of throwing.
        OpenTabOrFirst(0);
    }
    if (Carousel) {
        Carousel->Init(nullptr, false);
        // Listening starts after the carousel is set up, and the panel is then filled once by the
        // direct call below.
        ListenToCarousel();
    }
    UpdateInfoPanel();
}

void WeaponListWindow::ListenToCarousel() {
    // Dropping the old subscriptions first keeps a repeated opening from running each handler
    // twice. The caller must have checked that Carousel is set.
    _carouselListeners.clear();
    engine::Ref<WeaponListWindow> self(this);
    auto call = [self](void (WeaponListWindow::*handler)()) {
        return [self, handler] {
            // The handler goes through a Ref and tests it at each call, so an event that comes
            // after the window is gone does nothing.
            if (self) (self.Get()->*handler)();
        };
    };
    _carouselListeners.push_back(Carousel->OnScrollBeganEvent.Add(call(&WeaponListWindow::DisableInfoPanel)));
    _carouselListeners.push_back(Carousel->OnScrollEndedEvent.Add(call(&WeaponListWindow::EnableInfoPanel)));
    _carouselListeners.push_back(Carousel->OnSelectedItemChanged.Add(call(&WeaponListWindow::UpdateInfoPanel)));
}

// Tries only the tab it is given; a failure is logged and the open tab stays as it was.
void WeaponListWindow::OpenTabOrFirst(int aimType) {
    try {
        AimButtonOnclick(aimType);
    } catch (const std::exception& error) {
        GetDevice().Log().Error(std::string("weapon list: ") + error.what());
    }
}

void WeaponListWindow::Close() {
    // Scroll events stop reaching the panel before the window closes. The cards are kept, and the
    // next OnShown subscribes again.
    _carouselListeners.clear();
    BaseWindow::Close();
    StopAllTasks();
}

void WeaponListWindow::BuildCards() {
    if (_built) return;
    // Set before the work, so the cards are attempted once per window, even if the weapons could
    // not be loaded.
    _built = true;
    LoadGameWeapons(GetDevice().Resources());
    auto& weapons = DataHolder::GameWeapons();
    if (!weapons || !MakeCard) return;
    for (const Weapon& weapon : *weapons) {
        const int type = static_cast<int>(weapon.AimType);
        // A weapon whose aim type has no container gets no card, so there can be fewer cards than
        // weapons.
        if (type < 0 || type >= static_cast<int>(CardContainers.size()) || !CardContainers[type]) {
            GetDevice().Log().Warning("weapon list: no tab for the weapon " + std::to_string(weapon.ID));
            continue;
        }
        WeaponItem& card = MakeCard(*CardContainers[static_cast<std::size_t>(type)], weapon);
        card.ListWindow = this;
        card.Init(weapon);
        _items.emplace_back(&card);
    }
}

// A position in this result is the index that Select and _selected use, not a position in _items.
std::vector<WeaponItem*> WeaponListWindow::CardsOf(int aimType) const {
    std::vector<WeaponItem*> cards;
    for (const auto& item : _items) {
        if (item && static_cast<int>(item->GetWeapon().AimType) == aimType) cards.push_back(item.Get());
    }
    return cards;
}

void WeaponListWindow::AimButtonOnclick(int aimType) {
    // The check stands before any change, so a throw leaves the open tab and the selection
    // untouched.
    if (aimType < 0 || aimType >= static_cast<int>(CardContainers.size())) {
        throw std::out_of_range("no weapon tab for the aim type " + std::to_string(aimType));
    }
    _openTab = aimType;
    _selected = 0;
    if (Carousel && CardContainers[static_cast<std::size_t>(aimType)]) {
        Carousel->SetContent(engine::RectTransform::Of(*CardContainers[static_cast<std::size_t>(aimType)]));
        Carousel->Init(nullptr, true);
    }
    for (std::size_t i = 0; i < AimButtons.size(); ++i) {
        if (!AimButtons[i]) continue;
        const bool selected = static_cast<int>(i) == aimType;
        engine::GameObject& button = AimButtons[i]->GetGameObject();
        const auto images = button.GetComponentsInChildren<engine::ui::Image>(true);
        // The first image found is the tab's background and the second is tinted like the text, so
        // the order of images inside the button matters. The open tab gets black on sprite 1, the
        // others white on sprite 0.
        if (!images.empty() && TabBackgrounds[selected ? 1 : 0]) images[0]->SetSprite(TabBackgrounds[selected ? 1 : 0]);
        const engine::Color shade =
            selected ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        if (auto* text = button.GetComponentInChildren<engine::ui::Text>(true)) text->SetColor(shade);
        if (images.size() > 1) images[1]->SetColor(shade);
    }
    for (std::size_t i = 0; i < CardContainers.size(); ++i)
        SetActive(CardContainers[i], static_cast<int>(i) == aimType);
    // Runs after _openTab is set, because the equipped weapon is looked up per tab.
    FindCurrentItem();
}

void WeaponListWindow::SelectItem(std::int32_t weaponID) {
    for (const auto& item : _items) {
        if (!item || item->GetID() != weaponID) continue;
        const int type = static_cast<int>(item->GetWeapon().AimType);
        // Opening the tab resets the selection to 0, so the card's index can only be stored
        // afterwards. For the third card of its tab, _selected ends as 2.
        AimButtonOnclick(type);
        const auto cards = CardsOf(type);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i] != item.Get()) continue;
            _selected = static_cast<int>(i);
            if (Carousel) Carousel->SelectItem(_selected);
        }
        return;
    }
}

void WeaponListWindow::FindCurrentItem() {
    // Cleared first, so with no player, or no card for the active weapon, nothing counts as
    // equipped and the panel shows no differences.
    _currentItem.Reset();
    PlayerData* player = DataHolder::Player();
    if (!player) return;
    const std::int32_t active = player->GetActiveWeaponID(_openTab);
    for (WeaponItem* card : CardsOf(_openTab)) {
        if (card->GetID() == active) {
            _currentItem.Reset(card);
            return;
        }
    }
}

WeaponItem* WeaponListWindow::SelectedCard() const {
    // With a carousel its centred element decides and _selected is not consulted. The result is
    // null when nothing is centred, when the element is no card, or when the tab is empty.
    if (Carousel) {
        engine::GameObject* element = Carousel->SelectedElement();
        return element ? element->GetComponent<WeaponItem>() : nullptr;
    }
    const auto cards = CardsOf(_openTab);
    if (cards.empty()) return nullptr;
    return cards[static_cast<std::size_t>(std::clamp(_selected, 0, static_cast<int>(cards.size()) - 1))];
}

void WeaponListWindow::Select(int index) {
    const auto cards = CardsOf(_openTab);
    if (cards.empty()) return;
    // With five cards, index 9 becomes 4 and index -1 becomes 0. The empty tab has already
    // returned, so the upper bound is never below zero.
    const int clamped = std::clamp(index, 0, static_cast<int>(cards.size()) - 1);
    if (Carousel) {
        Carousel->SelectItem(clamped);
    } else if (clamped == _selected) {
        return;
    }
    _selected = clamped;
    UpdateInfoPanel();
}

void WeaponListWindow::UseItem() {
    WeaponItem* card = SelectedCard();
    if (!card) return;
    card->UseThisWeapon();
    // The equipped card is looked up again after the weapon is put to use, so the buttons and
    // differences are drawn from the new state.
    FindCurrentItem();
    UpdateInfoPanel();
}

void WeaponListWindow::BuyItem() {
    if (WeaponItem* card = SelectedCard()) card->BuyWeaponRequest();
}

void WeaponListWindow::GoToPractice() {
    if (WeaponItem* card = SelectedCard()) card->GoToPractice();
}

void WeaponListWindow::DisableInfoPanel() {
    if (!InfoPanel) return;
    // While the carousel scrolls, the panel is dimmed and its buttons do not react, so no action
    // is taken on a card that is just passing. EnableInfoPanel undoes both when scrolling ends.
    InfoPanel->SetInteractable(false);
    InfoPanel->SetAlpha(0.6f);
}

void WeaponListWindow::EnableInfoPanel() {
    if (!InfoPanel) return;
    InfoPanel->SetInteractable(true);
    InfoPanel->SetAlpha(1.0f);
}

void WeaponListWindow::UpdateInfoPanel() {
    WeaponItem* card = SelectedCard();
    // With no selected card the panel keeps its last content.
    if (!card) return;
    const Weapon& weapon = card->GetWeapon();
    if (RangeValue) RangeValue->SetText(NumberFormat::ToString(weapon.SightingRange));
    if (TimeValue) TimeValue->SetText(NumberFormat::ToString(weapon.ShotTime));
    // Zoom is stored in hundredths: 250 stands for a factor of 2.5.
    if (ZoomValue) ZoomValue->SetText(NumberFormat::ToString(weapon.Zoom / 100.0f) + "x");

    auto action = [this](ActionButton which) -> engine::GameObject* {
        const auto index = static_cast<std::size_t>(which);
        return index < ActionButtons.size() ? ActionButtons[index].Get() : nullptr;
    };
    // Only the last action entry stays visible. Comparing i + 1 with the size avoids subtracting
    // from an unsigned size.
    if (_training) {
        for (std::size_t i = 0; i < ActionButtons.size(); ++i)
            SetActive(ActionButtons[i], i + 1 == ActionButtons.size());
    } else {
        PlayerData* player = DataHolder::Player();
        // Without a player nothing is owned, and the short circuit keeps the next line from using
        // the null pointer. Of the three buttons below one is shown: Buy if not owned, Equipped if
        // owned and active for its aim type, otherwise Equip.
        const bool owned = player && player->HasWeapon(weapon.ID);
        const bool equipable = owned && player->GetActiveWeaponID(static_cast<int>(weapon.AimType)) != weapon.ID;
        if (auto* equip = action(ActionButton::Equip)) equip->SetActive(equipable);
        if (auto* equipped = action(ActionButton::Equipped)) equipped->SetActive(owned && !equipable);
        if (auto* buy = action(ActionButton::Buy)) buy->SetActive(!owned);
        if (auto* practice = action(ActionButton::Practice)) practice->SetActive(false);
        if (PracticeButton) PracticeButton->SetInteractable(true);
        if (!owned) {
            if (PriceText) PriceText->SetText(NumberFormat::ToString(weapon.Price, "### ###"));
            const int currency = static_cast<int>(weapon.Currency);
            // A currency without a sprite leaves the icon as it was.
            if (CurrencyIcon && currency >= 0 && currency < static_cast<int>(CurrencySprites.size())) {
                CurrencyIcon->SetSprite(CurrencySprites[static_cast<std::size_t>(currency)]);
                CurrencyIcon->GetGameObject().SetActive(true);
            }
        }
    }

    WeaponItem* equipped = _currentItem.Get();
    // Differences are the selected weapon minus the equipped one: a range of 300 against 250 gives
    // 50. The equipped card is not compared with itself, so its arrows and differences are hidden.
    if (equipped && equipped != card) {
        const Weapon& current = equipped->GetWeapon();
        ConfigurateField(RangeDelta.Get(), RangeArrow.Get(),
                         static_cast<float>(weapon.SightingRange - current.SightingRange), DeltaColors);
        ConfigurateField(TimeDelta.Get(), TimeArrow.Get(), weapon.ShotTime - current.ShotTime, DeltaColors);
        ConfigurateField(ZoomDelta.Get(), ZoomArrow.Get(), (weapon.Zoom - current.Zoom) / 100.0f, DeltaColors);
    } else {
        for (engine::ui::Image* arrow : {RangeArrow.Get(), TimeArrow.Get(), ZoomArrow.Get()}) {
            if (arrow) arrow->GetGameObject().SetActive(false);
        }
        for (engine::ui::Text* delta : {RangeDelta.Get(), TimeDelta.Get(), ZoomDelta.Get()}) {
            if (delta) delta->GetGameObject().SetActive(false);
        }
    }
}

void WeaponListWindow::ConfigurateField(engine::ui::Text* deltaText, engine::ui::Image* arrow, float value,
                                        const std::array<engine::Color, 2>& colors) {
    // Float differences carry noise (2.6 - 3 is -0.4000001): the shown value keeps four decimals.
    value = std::round(value * 10000.0f) / 10000.0f;
    // Tested after the rounding, so a difference of 0.00004 becomes zero and hides both widgets.
    const bool shown = value != 0.0f;
    if (deltaText) deltaText->GetGameObject().SetActive(shown);
    if (arrow) arrow->GetGameObject().SetActive(shown);
    if (!shown) return;
    const engine::Color color = value > 0.0f ? colors[0] : colors[1];
    if (deltaText) {
        // The sign is left out of the text, since the colour and the arrow's direction carry it.
        deltaText->SetText(NumberFormat::ToString(std::fabs(value)));
        deltaText->SetColor(color);
    }
    if (arrow) {
        arrow->SetColor(color);
        // The angle is set for both signs, because the same arrow is reused and may still be
        // turned from the previous card.
        arrow->GetGameObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, value > 0.0f ? 0.0f : 180.0f});
    }
}
