#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/Money.h"
#include "sandbox/RouteTable.h"
#include "sandbox/rules/Accounts.h"
#include "sandbox/rules/Catalogue.h"
#include "sandbox/rules/Robots.h"
#include "sandbox/rules/RulesContext.h"
#include "sandbox/rules/Wallet.h"
#include "sandbox/wire/LobbyMessages.h"
#include "sandbox/wire/PlayMessages.h"

namespace sandbox {

// Paid group games from the search to the settlement, practice games, the session poll and
// the game history.
class GroupGames {
public:
    GroupGames(const RulesContext& context, const Catalogue& catalogue, const Wallet& wallet, const Accounts& accounts)
        : _context(context), _catalogue(catalogue), _wallet(wallet), _accounts(accounts), _robots(context) {}

    // Operations of "GamesServices.svc".
    Reply SearchOpponents(const Call& call) const;
    Reply UnregisterFromGroupGame(const Call& call) const;
    // Operations of "GamesMetadataServices.svc".
    Reply GetSessionData(const Call& call) const;
    Reply UpdateSession(const Call& call) const;
    Reply AbandonGame(const Call& call) const;
    Reply KillGamesSessions(const Call& call) const;
    Reply GetDemoGameMetadata(const Call& call) const;
    Reply GetGamesSessionsHistory(const Call& call) const;
    Reply UpdateWinningMessageShowedFlag(const Call& call) const;

    // The users seated in the room of that name when the platform made it (a group game's or a
    // practice game's room); empty for any other name.
    std::optional<std::vector<std::string>> RoomUsers(const std::string& roomName) const;

    // Ends and settles every game whose time limit has passed.
    void SettleOverdue() const;

    const Robots& RobotAccounts() const { return _robots; }

private:
    struct Group {
        std::string id;
        std::string gameId;
        Cents buyIn = 0;
        Cents prize = 0;
        int roomSize = 0;
        int state = 0;
        bool ended = false;
        std::string roomName;
        std::vector<std::int32_t> instructions;
        std::optional<std::int64_t> playStart;
        std::optional<std::int64_t> deadline;
    };
    struct Player {
        std::string id;
        std::string userId;
        int index = 0;
        double score = 0;
        bool started = false;
        bool ended = false;
        bool abandoned = false;
        int winningStatus = 0;
        bool messageShowed = false;
        std::optional<std::int64_t> lastUpdate;
    };

    std::optional<Group> LoadGroup(const std::string& groupId) const;
    std::vector<Player> LoadPlayers(const std::string& groupId) const;
    std::optional<Player> FindPlayer(const std::string& groupId, const std::string& userId) const;
    // The group the user is registered for or playing, and whose part has not ended.
    std::optional<Group> CurrentGroup(const std::string& userId) const;
    // pictureBytes, when given, is how much of players' pictures the message may still carry; a
    // picture that does not fit is left out, and what is put in is taken off.
    wire::GroupGameSessionMessage Message(const Group& group, const std::string& forUser,
                                          std::size_t* pictureBytes = nullptr) const;

    // The steps below run inside the caller's transaction.
    void Unregister(const Group& group, const Player& player) const;
    void EndPart(const Group& group, const Player& player, bool abandoned) const;
    void SettleIfDone(const std::string& groupId) const;
    void Settle(const Group& group) const;
    wire::UpdateSessionResponseMessage Result(const std::string& groupId) const;

    const RulesContext& _context;
    const Catalogue& _catalogue;
    const Wallet& _wallet;
    const Accounts& _accounts;
    Robots _robots;
};

}  // namespace sandbox
