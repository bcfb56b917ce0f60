/*
 * Starts the session manager in portrait and forwards its scene request to whoever loads scenes.
 */
#include "client/brixel/BrixelStartSceneManager.h"

#include <stdexcept>

#include "client/brixel/MultiplayerManager.h"
#include "client/plopwood/ScreenOrientation.h"
#include "engine/Device.h"

void BrixelStartSceneManager::Init() {
    ScreenOrientation::Set(GetDevice(), ScreenOrientation::Portrait);
    ::MultiplayerManager* manager = MultiplayerManager.Get();
    if (!manager) {
        GetDevice().Log().Error("Brixel start scene: no session manager");
        return;
    }
    // Subscribed before Initiate, so that a request raised while it runs is not missed.
    _request = manager->OnRequestScene.Add([this](SceneType scene) { OnRequstScene(scene); });
    manager->Initiate();
}

void BrixelStartSceneManager::OnRequstScene(SceneType scene) {
    // Without a listener the request would vanish silently, so it throws.
    if (!SceneChangeRequest.HasListeners()) throw std::runtime_error("nobody loads scene " + SceneTypeName(scene));
    TriggerSceneRequest(*this, scene);
}
