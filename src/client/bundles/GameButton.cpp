/*
 * Ties a button's click to the scene download of the manager. An object without a button component
 * stays unwired, and a click with no manager set is logged.
 */
#include "client/bundles/GameButton.h"

#include "client/catalogue/NetworkManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

void GameButton::Awake() {
    if (auto* button = GetGameObject().GetComponent<engine::ui::Button>()) {
        button->onClick.AddListener(*this, [this] { OnClickButton(); });
    }
}

void GameButton::OnClickButton() {
    if (BundleManager) {
        BundleManager->DownloadSceneAsync(GameName);
    } else {
        GetDevice().Log().Error("BundleLoader not initialized");
    }
}
