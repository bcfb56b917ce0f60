#include "client/ui/framework/GamePopupController.h"

#include <utility>

void GamePopupController::Show() {
    if (engine::ui::Button* close = CloseButton.Get()) close->onClick.AddListener(*this, [this] { Hide(); });
    if (engine::GameObject* panel = RootPanel.Get()) panel->SetActive(true);
    GetGameObject().SetActive(true);
}

void GamePopupController::Hide() {
    if (engine::GameObject* panel = RootPanel.Get()) panel->SetActive(false);
    GetGameObject().SetActive(false);
}

void GamePopupController::OnButtonClick() {
    Hide();
    // Taken out first, so that an action that fails or clicks again still runs only once.
    std::function<void()> action = std::exchange(OnActiveButtonClick, nullptr);
    if (action) action();
}
