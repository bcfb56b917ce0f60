/*
 * Connects the energy box's two buttons, writes the price on each show and runs the purchase. A
 * buy click checks that the player can pay, requests the balance change and leaves the refill and
 * the closing to its callback; the info message follows whichever way the check went.
 */
#include "client/ravenshot/menu/AddEnergyMessageBox.h"

#include <string>

#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/PurchaseConfirmationMessageBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void AddEnergyMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (BuyButton) BuyButton->onClick.AddListener(*this, [this] { BuyEnergy(); });
    if (CloseButton) CloseButton->onClick.AddListener(*this, [this] { Close(); });
}

void AddEnergyMessageBox::Show(std::any data) {
    // The price is a public field, so its label is written again on each show.
    if (SuperCurrencyPriceText) SuperCurrencyPriceText->SetText(std::to_string(SuperCurrencyPrice));
    BaseMessageBox::Show(std::move(data));
}

void AddEnergyMessageBox::BuyEnergy() {
    if (CommonUtils::PlayerHasEnoughCurrencies(0, SuperCurrencyPrice)) {
        // The callback tests this reference because the box may be gone when it runs.
        engine::Ref<AddEnergyMessageBox> self(this);
        CommonUtils::ChangePlayerBalance(0, -SuperCurrencyPrice, "purchase_energy", false, [self] {
            if (!self) return;
            if (self->IncreaseEnergy) self->IncreaseEnergy();
            self->Close();
        });
    }
    // The balance change above never completes in this version.
    MessageBoxManager::ShowInfoMessage(PurchaseConfirmationMessageBox::UnavailableHeader,
                                       PurchaseConfirmationMessageBox::UnavailableText,
                                       YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
}
