#pragma once

#include "client/core/SceneManager.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class MultiplayerManager;

// The match-3 start scene's manager: portrait, then the session manager starts; it passes on the
// session manager's scene request.
class BrixelStartSceneManager : public SceneManager {
public:
    engine::Ref<::MultiplayerManager> MultiplayerManager;

    void Init() override;
    void OnRequstScene(SceneType scene);

private:
    engine::Subscription _request;
};
