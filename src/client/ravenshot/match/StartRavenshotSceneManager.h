#pragma once

#include "client/core/SceneManager.h"
#include "engine/Ref.h"

class SplashScene;

// The start scene's manager: hands the platform's record to the start point; a record that
// cannot start a match goes back to the menu.
class StartRavenshotSceneManager : public SceneManager {
public:
    engine::Ref<SplashScene> RavenshotStartPoint;

    void Init() override;
};
