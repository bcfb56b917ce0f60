#include "client/ui/lobby/GiftMenuController.h"

#include "client/ui/lobby/RegistrationBonusWindow.h"
#include "engine/GameObject.h"

void GiftMenuController::Initiate(IShowableManager& manager) { _manager = &manager; }

void GiftMenuController::Show(GiftMenuScreen screen) {
    _lastScreen = screen;
    GetGameObject().SetActive(true);
    if (screen == GiftMenuScreen::Registration && RegistrationGiftWindow) RegistrationGiftWindow->Show(nullptr);
}

void GiftMenuController::Hide() {
    if (RegistrationGiftWindow) RegistrationGiftWindow->Hide();
    GetGameObject().SetActive(false);
}
