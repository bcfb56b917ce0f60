/*
 * Opens the gift menu as a panel and adds the bonus offer for one of its screens. The skip button
 * is wired to Hide, which puts both away again.
 */
#include "client/ui/lobby/GiftMenuController.h"

#include "client/ui/lobby/RegistrationBonusWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

void GiftMenuController::Initiate(IShowableManager& manager) {
    _manager = &manager;
    if (SkipButton) SkipButton->onClick.AddListener(*this, [this] { Hide(); });
}

void GiftMenuController::Show(GiftMenuScreen screen) {
    _lastScreen = screen;
    GetGameObject().SetActive(true);
    // DepositAndReg does not open the offer, only Registration does.
    if (screen == GiftMenuScreen::Registration && RegistrationGiftWindow) RegistrationGiftWindow->Show(nullptr);
}

void GiftMenuController::Hide() {
    if (RegistrationGiftWindow) RegistrationGiftWindow->Hide();
    GetGameObject().SetActive(false);
}
