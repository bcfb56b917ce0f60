#pragma once

#include "client/core/SceneType.h"
#include "client/ui/framework/UiEventArgs.h"

// A window asks to leave the menu for another scene.
class SceneRequestEventArgs : public UiEventArgs {
public:
    SceneRequestEventArgs(UiItemBase* sender, SceneType requestedScene)
        : UiEventArgs(sender), RequestedScene(requestedScene) {}

    SceneType RequestedScene = SceneType::Menu;
};
