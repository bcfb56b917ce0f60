#pragma once

#include <memory>
#include <utility>

#include "client/ui/framework/GameFindShowConfig.h"
#include "client/ui/framework/UiEventArgs.h"

// The start-game card asks for the lobby with its search request.
class GameStartUiEventArgs : public UiEventArgs {
public:
    GameStartUiEventArgs(UiItemBase* sender, std::shared_ptr<GameFindShowConfig> config)
        : UiEventArgs(sender), Config(std::move(config)) {}

    std::shared_ptr<GameFindShowConfig> Config;
};
