#pragma once

#include "client/core/SceneType.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

// The menu scene's window manager: shows and hides the platform windows and turns scene requests
// from windows into SceneLoadRequest.
class UiManager : public engine::Behaviour {
public:
    engine::Event<SceneType> SceneLoadRequest;

    virtual void Initiate() {}
};
