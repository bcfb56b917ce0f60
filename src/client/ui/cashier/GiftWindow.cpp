#include "client/ui/cashier/GiftWindow.h"

#include "client/ui/cashier/CashierText.h"
#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"

void GiftWindow::Show(double reward) {
    GetGameObject().SetActive(true);
    if (RewardText) {
        RewardText->SetText(
            engine::text::NumberFormat::Compose("You got a ${0} Gift!", CashierText::FiniteOrZero(reward)));
    }
}

void GiftWindow::Hide() { GetGameObject().SetActive(false); }
