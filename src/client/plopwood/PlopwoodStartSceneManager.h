#pragma once

#include "client/core/SceneManager.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class PlopwoodMultiplayerManager;

// The bubble-shooter start scene's manager: portrait, then the session manager starts; it passes
// on the session manager's scene request once and then removes itself.
class PlopwoodStartSceneManager : public SceneManager {
public:
    engine::Ref<PlopwoodMultiplayerManager> MultiplayerManager;

    void Init() override;
    void OnRequstScene(SceneType scene);

private:
    engine::Subscription _request;
};
