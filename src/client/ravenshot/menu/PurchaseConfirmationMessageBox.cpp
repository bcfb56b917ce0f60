/*
 * Fills a confirmation box from an item passed as an interface pointer, with one layout for
 * weapons and another for everything else, called a crate. Show keeps the price, currency, kind
 * and, for a weapon, a reference to it; Buy works from these fields, since the argument itself is
 * handed on to the base class. Close hides both layouts before the box closes.
 */
#include "client/ravenshot/menu/PurchaseConfirmationMessageBox.h"

#include <cmath>
#include <stdexcept>

#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/menu/IConfirmableItem.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "engine/Device.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::text::NumberFormat;

}  // namespace

void PurchaseConfirmationMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (BuyButton) BuyButton->onClick.AddListener(*this, [this] { Buy(); });
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

std::string PurchaseConfirmationMessageBox::AimTypeText(AimType aimType) {
    switch (aimType) {
        case AimType::Ravenshot:
            return "Ravenshot rifles";
        case AimType::Marksman:
            return "Marksman rifles";
        case AimType::IronSight:
            return "Iron sight";
    }
    return {};
}

std::pair<int, int> PurchaseConfirmationMessageBox::PriceToPay(float price, CurrencyType currency) {
    // Cuts off the fraction: 99.9 in coins gives {99, 0} and in dollars {0, 99}. One side is zero
    // at the least, so a price is charged in a single currency.
    const int whole = static_cast<int>(std::trunc(price));
    return {currency == CurrencyType::coins ? whole : 0, currency == CurrencyType::dollars ? whole : 0};
}

void PurchaseConfirmationMessageBox::Show(std::any data) {
    // any_cast does not convert between pointer types: the caller must store an IConfirmableItem*,
    // and a WeaponItem* put in directly is refused. A null item is refused too, before any widget
    // changes.
    IConfirmableItem* const* item = std::any_cast<IConfirmableItem*>(&data);
    if (!item || !*item) {
        const std::string type = data.has_value() ? data.type().name() : "nothing";
        GetDevice().Log().Warning("Could not use this item: " + type);
        throw std::invalid_argument("Could not use this item: " + type);
    }
    _price = (*item)->GetPrice();
    _currency = (*item)->GetCurrency();
    auto* weapon = dynamic_cast<WeaponItem*>(*item);
    // Null for an item that is not a weapon, which also clears the weapon of an earlier show so
    // that Buy cannot refer to it.
    _weapon.Reset(weapon);
    if (weapon) {
        _kind = "WeaponItem";
        const Weapon& shown = weapon->GetWeapon();
        if (WeaponConfirmationContainer) WeaponConfirmationContainer->SetActive(true);
        if (CrateConfirmationContainer) CrateConfirmationContainer->SetActive(false);
        if (WeaponCard) WeaponCard->Init(shown);
        const auto aim = static_cast<std::size_t>(shown.AimType);
        // The aim type's number is the sprite index; beyond the list, the icon keeps its earlier
        // sprite.
        if (AimTypeIcon && aim < AimTypeSprites.size()) AimTypeIcon->SetSprite(AimTypeSprites[aim]);
        if (AimTypeLabel) AimTypeLabel->SetText(AimTypeText(shown.AimType));
        if (WeaponDistanceValue) WeaponDistanceValue->SetText(std::to_string(shown.SightingRange));
        if (WeaponTimeValue) WeaponTimeValue->SetText(NumberFormat::ToString(shown.ShotTime));
        // Zoom is stored in hundredths: 450 is shown as 4.5 followed by "x".
        if (WeaponZoomValue) WeaponZoomValue->SetText(NumberFormat::ToString(shown.Zoom / 100.0f) + "x");
    } else {
        _kind = "Crate";
        if (CrateConfirmationContainer) CrateConfirmationContainer->SetActive(true);
        if (WeaponConfirmationContainer) WeaponConfirmationContainer->SetActive(false);
        if (CrateName) CrateName->SetText((*item)->ConfirmationName());
        if (CrateIcon) CrateIcon->SetSprite((*item)->ConfirmationPreview());
    }
    if (PriceValue) PriceValue->SetText(NumberFormat::ToString(_price));
    const auto currency = static_cast<std::size_t>(_currency);
    if (CurrencyIcon && currency < CurrencySprites.size()) {
        CurrencyIcon->SetSprite(CurrencySprites[currency]);
        CurrencyIcon->GetGameObject().SetActive(true);
    }
    // Comes last so that the widgets are filled before the base class shows the box, and because
    // data is moved from here.
    BaseMessageBox::Show(std::move(data));
}

void PurchaseConfirmationMessageBox::Buy() {
    const auto [coins, dollars] = PriceToPay(_price, _currency);
    if (CommonUtils::PlayerHasEnoughCurrencies(coins, dollars)) {
        // The callback gets its own copy of the reference, as the item may be gone when it runs.
        // For a crate the reference is empty and nothing is unlocked. The reason text is
        // "purchase_WeaponItem" or "purchase_Crate".
        engine::Ref<WeaponItem> weapon = _weapon;
        CommonUtils::ChangePlayerBalance(-coins, -dollars, "purchase_" + _kind, false, [weapon] {
            if (weapon) weapon->UnlockThisWeapon();
        });
    }
    // The balance change above never completes in this version; the player is told so instead of
    // waiting on a box where nothing happens.
    MessageBoxManager::ShowInfoMessage(UnavailableHeader, UnavailableText, YesNoCancelMessageBox::MessageBoxFormat::Ok,
                                       true);
}

void PurchaseConfirmationMessageBox::Close() {
    // Tested before the layouts are hidden, or a box that must stay open would be left empty.
    if (!Closeable) return;
    if (WeaponConfirmationContainer) WeaponConfirmationContainer->SetActive(false);
    if (CrateConfirmationContainer) CrateConfirmationContainer->SetActive(false);
    BaseMessageBox::Close();
}
