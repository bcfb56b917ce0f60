#pragma once

#include <string_view>

#include "sandbox/RouteTable.h"
#include "sandbox/rules/Accounts.h"
#include "sandbox/rules/GroupGames.h"
#include "sandbox/rules/RulesContext.h"

namespace sandbox {

// The room server's questions, asked over the peer's plain-HTTP port: does this session belong to
// this user, and may this user enter this room. Bodies are JSON without envelope; a body that
// does not decode, or lacks a member, is a 400.
class RoomAccess {
public:
    RoomAccess(const RulesContext& context, const Accounts& accounts, const GroupGames& games)
        : _context(context), _accounts(accounts), _games(games) {}

    // POST /room/authenticate {"UserId","SessionId"}: {"Valid":true,"ExpiresInSeconds":n} for a
    // live session of that user (n: its remaining life, capped), else {"Valid":false}.
    Reply Authenticate(std::string_view body) const;
    // POST /room/admit {"RoomName","UserId"}: {"PlatformRoom":true,"Admit":seated} for a room the
    // platform named, {"PlatformRoom":false,"Admit":true} for any other.
    Reply Admit(std::string_view body) const;

private:
    const RulesContext& _context;
    const Accounts& _accounts;
    const GroupGames& _games;
};

}  // namespace sandbox
