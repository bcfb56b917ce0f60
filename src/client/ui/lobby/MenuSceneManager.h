#pragma once

#include "client/core/SceneManager.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class UiManager;

// The menu scene's manager: starts the window manager and opens the first window.
class MenuSceneManager : public SceneManager {
public:
    // Set by the menu scene's builder.
    engine::Ref<UiManager> _uiManager;

    void Init() override;

private:
    engine::Subscription _sceneLoadRequest;
};
