#pragma once

#include "client/core/SceneType.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

// Base of the one manager every scene holds. The application calls Init once per load of the
// scene, then answers the first scene the manager asks for through SceneChangeRequest.
class SceneManager : public engine::Behaviour {
public:
    engine::Event<SceneManager&, SceneType> SceneChangeRequest;

    virtual void Init() {}

protected:
    SceneManager() = default;

    void TriggerSceneRequest(SceneManager& sender, SceneType sceneType) {
        if (SceneChangeRequest.HasListeners()) SceneChangeRequest.Raise(sender, sceneType);
    }
};
