#pragma once

#include <optional>
#include <string>

#include "client/core/SceneManager.h"
#include "client/services/AuthenticationResponse.h"
#include "client/services/ResponseData.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class UiManager;

// The menu scene's manager: starts the window manager and opens the first window: the main window
// for a player back from a game, the login window without a stored session id, else the loading
// window while the stored id logs in again.
class MenuSceneManager : public SceneManager {
public:
    // Set by the menu scene's builder.
    engine::Ref<UiManager> _uiManager;

    void Init() override;

    // The replies of the automatic login; none stands for a reply that never came.
    void LoginCallback(std::optional<ResponseData<AuthenticationResponse>> reply);
    void KillGamesSessionsCallback(std::optional<ResponseData<bool>> reply);

private:
    void ShowLoginWindow();

    engine::Subscription _sceneLoadRequest;
};
