/*
 * Wires the two buttons: exit goes through the static BrixelSceneManager::ExitGame with abandon
 * set, resume asks the scene to close its top popup, and an absent button or scene is skipped.
 */
#include "client/brixel/ExitGamePopup.h"

#include "client/brixel/BrixelSceneManager.h"
#include "client/brixel/GameScene.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"

void ExitGamePopup::Start() {
    if (engine::ui::Button* button = exitButton.Get())
        button->onClick.AddListener(*this, [this] { OnExitButtonPressed(); });
    if (engine::ui::Button* button = resumeButton.Get())
        button->onClick.AddListener(*this, [this] { OnResumeButtonPressed(); });
}

void ExitGamePopup::OnExitButtonPressed() { BrixelSceneManager::ExitGame(GetDevice(), true); }

void ExitGamePopup::OnResumeButtonPressed() {
    if (GameScene* owner = scene.Get()) owner->CloseTopPopup();
}
