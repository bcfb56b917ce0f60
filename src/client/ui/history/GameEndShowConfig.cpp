/*
 * The argument is moved into SessionData first, so the search reads the member; without a player
 * list or a flagged entry UserSession stays empty.
 */
#include "client/ui/history/GameEndShowConfig.h"

#include <utility>

GameEndShowConfig::GameEndShowConfig(::ShowType showType, GroupGameSessionMessage sessionData)
    : ShowConfig(showType), SessionData(std::move(sessionData)) {
    if (!SessionData.Sessions) return;
    for (const GroupGameUserSessionMessage& session : *SessionData.Sessions) {
        if (session.CurrentUser) {
            UserSession = session;
            return;
        }
    }
}
