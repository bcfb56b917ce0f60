/*
 * Puts the device in portrait, starts the session manager and forwards the scene it asks for,
 * after which this object's work is over.
 */
#include "client/plopwood/PlopwoodStartSceneManager.h"

#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/plopwood/ScreenOrientation.h"
#include "engine/Device.h"
#include "engine/GameObject.h"

void PlopwoodStartSceneManager::Init() {
    ScreenOrientation::Set(GetDevice(), ScreenOrientation::Portrait);
    PlopwoodMultiplayerManager* manager = MultiplayerManager.Get();
    if (!manager) {
        GetDevice().Log().Error("Plopwood start scene: no session manager");
        return;
    }
    // Subscribed before Initiate, which sets off the work that ends in the request.
    _request = manager->OnRequestScene.Add([this](SceneType scene) { OnRequstScene(scene); });
    manager->Initiate();
}

void PlopwoodStartSceneManager::OnRequstScene(SceneType scene) {
    TriggerSceneRequest(*this, scene);
    _request.Reset();
    GetDevice().Destroy(this);
}
