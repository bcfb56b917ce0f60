#include "client/ui/lobby/MenuSceneManager.h"

#include "client/core/GlobalUIManager.h"
#include "client/ui/framework/UiManager.h"

void MenuSceneManager::Init() {
    SceneManager::Init();
    if (!_uiManager) throw std::logic_error("MenuSceneManager has no window manager.");
    _uiManager->Initiate();
    _sceneLoadRequest = _uiManager->SceneLoadRequest.Add([this](SceneType scene) { TriggerSceneRequest(*this, scene); });
    GlobalUIManager::SetUiManager(_uiManager.Get());
}
