#pragma once

#include "client/ui/framework/ShowConfig.h"

// The start-game card's search request, handed to the lobby. The card's issue adds the game,
// buy-in, room size, prize and start scene.
class GameFindShowConfig : public ShowConfig {
public:
    using ShowConfig::ShowConfig;
};
