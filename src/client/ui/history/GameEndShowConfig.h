#pragma once

#include <optional>

#include "client/services/GroupGameSessionMessage.h"
#include "client/services/GroupGameUserSessionMessage.h"
#include "client/ui/framework/ShowConfig.h"

// The show request of the result window: one finished group game.
class GameEndShowConfig : public ShowConfig {
public:
    // UserSession is the first entry of the game's players flagged as the logged-in user, if any.
    GameEndShowConfig(::ShowType showType, GroupGameSessionMessage sessionData);

    GroupGameSessionMessage SessionData;
    std::optional<GroupGameUserSessionMessage> UserSession;
};
