/*
 * Runs real-money group games from finding a seat to paying the prize, and also sets up practice
 * rooms and lists past games. SearchOpponents holds the buy-in and seats the player in a waiting
 * group, and the group starts when its last seat is filled. UpdateSession and AbandonGame end the
 * players' parts, and once all have ended, Settle releases the held money, pays out and writes the
 * history. Games past their deadline are settled by SettleOverdue, which handlers call before
 * opening their own transaction. All state lives in the database, so the helpers that change it
 * rely on the caller's transaction.
 */
#include "sandbox/rules/GroupGames.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "sandbox/Guid.h"
#include "sandbox/wire/AccountMessages.h"
#include "sandbox/wire/HistoryMessages.h"
#include "sandbox/wire/PlayMessages.h"

namespace sandbox {

namespace {

// Values of the group's state column, also sent to clients. A game that was played to its end
// keeps kPlaying and is told apart by its ended flag; only a cancellation changes the state again.
constexpr int kRegistering = 1;
constexpr int kPlaying = 2;
constexpr int kCanceled = 3;

// Results stored per player and sent to clients. Zero is used beside them for a player without a
// result, which includes everyone in a canceled game.
constexpr int kLose = 1;
constexpr int kWin = 2;
constexpr int kTie = 3;
// The history's own value for a game that was called off.
constexpr int kHistoryCanceled = 4;

// Upper limit on the rows read for one history page, whatever size the client asks for.
constexpr std::int32_t kLargestPage = 100;

// Turns the values into the text kept in the group's row, such as "3,7,12". SplitInstructions
// reads it back, so the two must agree on the separator. An empty list becomes an empty text.
std::string JoinInstructions(const std::vector<std::int32_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i == 0 ? "" : ",") + std::to_string(values[i]);
    }
    return text;
}

// For "3,7" the first pass takes "3" and leaves "7"; the second finds no comma, takes the rest and
// ends the loop. An empty text gives an empty list, the counterpart of JoinInstructions. An item
// that is not a number counts as zero.
std::vector<std::int32_t> SplitInstructions(std::string_view text) {
    std::vector<std::int32_t> values;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        std::int32_t value = 0;
        std::from_chars(item.data(), item.data() + item.size(), value);
        values.push_back(value);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return values;
}

// Keeps a null column apart from a stored zero, which matters for times that are not set yet.
std::optional<std::int64_t> OptionalInt(const Value& value) {
    return IsNull(value) ? std::nullopt : std::optional(AsInt(value));
}

// Used by UpdateSession for its refusals: the server code is the only field set, and the reply
// goes out without the envelope other handlers use.
Reply BareUpdate(int serverCode) {
    wire::UpdateSessionResponseMessage reply;
    reply.ServerCode = serverCode;
    return Bare(reply);
}

Reply BareAbandon(bool done, int serverCode) { return Bare(wire::AbandonGameResponseMessage{done, serverCode}); }

}  // namespace

// Returns a copy of the row as it is now, so after an update the group has to be loaded again. An
// unknown id gives an empty result.
std::optional<GroupGames::Group> GroupGames::LoadGroup(const std::string& groupId) const {
    const auto rows = _context.Db().Query(
        "SELECT id, game_id, buy_in, prize, room_size, state, ended, "
        "room_name, instructions, play_start, deadline "
        "FROM groups WHERE id = ?",
        {groupId});
    if (rows.empty()) {
        return std::nullopt;
    }
    const Row& row = rows[0];
    // Fields are filled by position: the order of the selected columns must follow the order of
    // the Group members, and a new column has to be added in both places.
    return Group{AsText(row[0]),
                 AsText(row[1]),
                 AsInt(row[2]),
                 AsInt(row[3]),
                 static_cast<int>(AsInt(row[4])),
                 static_cast<int>(AsInt(row[5])),
                 AsInt(row[6]) != 0,
                 AsText(row[7]),
                 SplitInstructions(AsText(row[8])),
                 OptionalInt(row[9]),
                 OptionalInt(row[10])};
}

// The order by idx is part of the contract: Message and Result list players by seat, and Settle
// hands out leftover cents in this order.
std::vector<GroupGames::Player> GroupGames::LoadPlayers(const std::string& groupId) const {
    const auto rows = _context.Db().Query(
        "SELECT id, user_id, idx, score, started, ended, abandoned, "
        "winning_status, message_showed, last_update "
        "FROM players WHERE group_id = ? ORDER BY idx",
        {groupId});
    std::vector<Player> players;
    for (const Row& row : rows) {
        players.push_back({AsText(row[0]), AsText(row[1]), static_cast<int>(AsInt(row[2])), AsReal(row[3]),
                           AsInt(row[4]) != 0, AsInt(row[5]) != 0, AsInt(row[6]) != 0, static_cast<int>(AsInt(row[7])),
                           AsInt(row[8]) != 0, OptionalInt(row[9])});
    }
    return players;
}

// Empty when the user has no seat in the group, which the handlers treat as an invalid session.
std::optional<GroupGames::Player> GroupGames::FindPlayer(const std::string& groupId, const std::string& userId) const {
    for (const Player& player : LoadPlayers(groupId)) {
        if (player.userId == userId) {
            return player;
        }
    }
    return std::nullopt;
}

// Both ended flags must be clear, so a player whose own part is over may join another game while
// opponents are still playing. Should several groups qualify, the newest is taken.
std::optional<GroupGames::Group> GroupGames::CurrentGroup(const std::string& userId) const {
    const auto rows = _context.Db().Query(
        "SELECT g.id FROM players p JOIN groups g ON g.id = p.group_id "
        "WHERE p.user_id = ? AND p.ended = 0 AND g.ended = 0 ORDER BY g.rowid DESC LIMIT 1",
        {userId});
    return rows.empty() ? std::nullopt : LoadGroup(AsText(rows[0][0]));
}

// Describes a group as one user sees it. Passing pictureBytes sets a budget for pictures that is
// reduced as they are added, so a caller can share it between several messages; null means no
// limit.
wire::GroupGameSessionMessage GroupGames::Message(const Group& group, const std::string& forUser,
                                                  std::size_t* pictureBytes) const {
    // A stored group can name a game that the catalogue no longer lists. The message is still
    // built then, with both lifetimes set to zero.
    const CatalogueGame* game = _catalogue.FindGame(group.gameId);
    const std::int64_t now = _context.Now();
    wire::GroupGameSessionMessage message;
    message.BuyIn = FromCents(group.buyIn);
    message.Prize = FromCents(group.prize);
    message.EmptyRoomTtl = game != nullptr ? game->emptyRoomTtl : 0;
    message.PlayerTtl = game != nullptr ? game->playerTtl : 0;
    message.Ended = group.ended;
    message.GameId = group.gameId;
    message.GroupGameInstructions = wire::GroupGameInstructionsMessage{group.instructions};
    message.GroupGameId = group.id;
    message.MaxNumberOfPlayers = group.roomSize;
    // The start time and the room name are set when the last seat is filled, so a waiting group is
    // sent without them.
    if (group.playStart) {
        message.PlayStartDateTime = DateText(*group.playStart);
    }
    message.Region = _context.Options().roomRegion;
    message.ServerAddress = _context.Options().roomServerAddress;
    if (!group.roomName.empty()) {
        message.RoomName = group.roomName;
    }
    message.State = group.state;
    auto& sessions = message.Sessions.emplace();
    for (const Player& player : LoadPlayers(group.id)) {
        const Accounts::Profile profile = _accounts.ProfileOf(player.userId);
        wire::GroupGameUserSessionMessage& session = sessions.emplace_back();
        if (!profile.country.empty()) {
            session.Country = profile.country;
        }
        // The only field that depends on the viewer: it marks which of the sessions belongs to
        // forUser.
        session.CurrentUser = player.userId == forUser;
        session.Ended = player.ended;
        session.GroupGameId = group.id;
        session.Id = player.id;
        session.Index = player.index;
        if (player.lastUpdate) {
            session.LastUpdateTime = DateText(*player.lastUpdate);
        }
        // A picture too big for the remaining budget is left out, but smaller ones after it may
        // still fit. With 100 bytes left, pictures of 60, 50 and 30 send the first and third,
        // leaving 10. Testing the size first also keeps the unsigned subtraction from wrapping
        // around.
        if (!profile.picture.empty() && (pictureBytes == nullptr || profile.picture.size() <= *pictureBytes)) {
            if (pictureBytes != nullptr) {
                *pictureBytes -= profile.picture.size();
            }
            session.Picture = profile.picture;
        }
        session.Score = player.score;
        session.StartedToPlay = player.started;
        // Seconds until the deadline, stopped at zero for a game that is overdue but not settled
        // yet. Waiting groups have no deadline and ended games need none, so both omit it.
        if (group.deadline && !group.ended) {
            session.TimeLeft = std::to_string(std::max<std::int64_t>(0, *group.deadline - now));
        }
        session.UserId = player.userId;
        session.UserName = profile.name;
        if (const auto level = _robots.LevelOf(player.userId)) {
            session.IsRobot = true;
            session.AIDifficulty = *level;
        }
        session.WinningStatus = player.winningStatus;
        session.WinningStatusMessageShowed = player.messageShowed;
    }
    // Counted from the sessions just listed, so the number and the list agree.
    message.Enrolled = static_cast<std::int32_t>(sessions.size());
    return message;
}

// Seats a player at a table from the catalogue, joining a waiting group or opening a new one.
// Charge, seat and a possible start of the game are committed together, so nobody pays without a
// seat or sits without paying.
Reply GroupGames::SearchOpponents(const Call& call) const {
    using Request = wire::SearchOpponentsRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        if (request.MoneyStatus != wire::kRealMoney) {
            return Refused(codes::kInvalidInput, "Only real-money tables are offered");
        }
        const CatalogueGame* game = _catalogue.FindGame(request.GameId);
        if (game == nullptr) {
            return Refused(codes::kGameNotExists, "Game does not exist");
        }
        // The client names a buy-in, but it is used only to find a table. Charge and prize come
        // from the catalogue, so a made-up amount is refused.
        const auto buyIn = ToCents(request.BuyIn);
        const GameTable* table = buyIn ? _catalogue.FindTable(*game, *buyIn, request.RoomSize) : nullptr;
        if (table == nullptr) {
            return Refused(codes::kInvalidInput, "The game has no table with this buy-in and room size");
        }
        if (!Robots::MaySit(*table) && _robots.IsRobot(userId)) {
            return Refused(codes::kInvalidInput, "A robot plays only at a table without money at stake");
        }

        // An overdue game would still count as the player's current one and block the search, and
        // its payout may be needed for this buy-in. The call commits a transaction of its own, so
        // it has to finish before the next one is opened.
        SettleOverdue();
        Database& db = _context.Db();
        Database::Transaction transaction(db);
        if (const auto current = CurrentGroup(userId)) {
            // Searching again for the table one already sits at keeps the seat and the charge.
            if (current->state == kRegistering && current->gameId == game->Id() && current->buyIn == table->buyIn &&
                current->roomSize == table->roomSize) {
                return Enveloped(
                    wire::SearchOpponentsResponse{true, Message(*current, userId), _wallet.Status(userId)});
            }
            return Refused(codes::kUserAlreadyRegistered, current->state == kRegistering
                                                              ? "Already registered for another game"
                                                              : "Already playing a game");
        }
        // The buy-in moves from available to held money: for 500 cents, available falls by 500 and
        // held rises by 500. Unregister reverses this, and Settle later takes the held part away.
        // At a free table both changes are zero.
        if (!_wallet.Move(userId, -table->buyIn, table->buyIn)) {
            return Refused(codes::kNotEnoughMoney, "Not enough money");
        }
        // Takes the oldest waiting group with the same game, buy-in and room size and a free seat,
        // so earlier groups fill up first. The check above has already ruled out that this player
        // sits in a waiting group.
        const auto open = db.Query(
            "SELECT g.id FROM groups g WHERE g.state = ? AND g.ended = 0 AND g.game_id = ? AND g.buy_in = ? "
            "AND g.room_size = ? AND (SELECT COUNT(*) FROM players p WHERE p.group_id = g.id) < g.room_size "
            "ORDER BY g.rowid LIMIT 1",
            {std::int64_t{kRegistering}, game->Id(), table->buyIn, std::int64_t{table->roomSize}});
        std::string groupId;
        if (open.empty()) {
            groupId = NewGuid();
            // The prize and the drawn instructions are stored with the group: all its players get
            // the same values, and settlement pays the prize that applied when the group was
            // opened.
            db.Execute(
                "INSERT INTO groups (id, game_id, buy_in, prize, room_size, state, instructions, created) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {groupId, game->Id(), table->buyIn, table->prize, std::int64_t{table->roomSize},
                 std::int64_t{kRegistering}, JoinInstructions(_catalogue.DrawInstructions(*game)), _context.Now()});
        } else {
            groupId = AsText(open[0][0]);
        }
        // The number of players already seated is the new seat index, counted from zero. This
        // works because Unregister closes the gap when someone leaves.
        const auto seated = static_cast<std::int64_t>(LoadPlayers(groupId).size());
        db.Execute("INSERT INTO players (id, group_id, user_id, idx) VALUES (?, ?, ?, ?)",
                   {NewGuid(), groupId, userId, seated});
        // With two seats, the first player finds 0 seated and waits; the second finds 1, and 1 + 1
        // equals the room size, so the game starts.
        if (seated + 1 == table->roomSize) {
            const std::int64_t now = _context.Now();
            // The deadline covers the time to start plus the time to play: limits of 60 and 300
            // seconds end the game 360 seconds from now. Widening the first term keeps the sum
            // from overflowing 32 bits.
            const std::int64_t limit = std::int64_t{game->info.MaxStartTimeSeconds} + game->info.MaxPlayTimeSeconds;
            // State, times and room name are set in one step, so a playing group has a deadline
            // for SettleOverdue to find. The name contains the group id, which keeps rooms apart
            // and lets RoomUsers find the group.
            db.Execute("UPDATE groups SET state = ?, play_start = ?, deadline = ?, room_name = ? WHERE id = ?",
                       {std::int64_t{kPlaying}, now, now + limit, "velmora-" + groupId, groupId});
        }
        // The group is loaded again because the update above may have started it, and the wallet
        // status is read after the charge.
        wire::SearchOpponentsResponse reply{true, Message(*LoadGroup(groupId), userId), _wallet.Status(userId)};
        transaction.Commit();
        return Enveloped(reply);
    });
}

// Gives a seat back and returns the held buy-in. The caller must have an open transaction and a
// group that is still waiting, as neither is checked here.
void GroupGames::Unregister(const Group& group, const Player& player) const {
    Database& db = _context.Db();
    db.Execute("DELETE FROM players WHERE id = ?", {player.id});
    // Closes the gap: if seat 1 of 0, 1 and 2 leaves, seat 2 becomes 1. Otherwise the next player,
    // whose index is the player count of 2, would share a seat number.
    db.Execute("UPDATE players SET idx = idx - 1 WHERE group_id = ? AND idx > ?",
               {group.id, std::int64_t{player.index}});
    // The buy-in was put into held money when the seat was taken, so a failure means that the
    // books disagree. Throwing keeps the removal from being committed without the refund.
    if (!_wallet.Move(player.userId, group.buyIn, -group.buyIn)) {
        throw std::runtime_error("a buy-in held for a group is missing");
    }
    // The last player to leave takes the group along, so no empty group is left to be offered to
    // others.
    if (LoadPlayers(group.id).empty()) {
        db.Execute("DELETE FROM groups WHERE id = ?", {group.id});
    }
}

// Leaves a waiting group. Its refusals are enveloped with the wallet status, so the client learns
// its balance either way.
Reply GroupGames::UnregisterFromGroupGame(const Call& call) const {
    using Request = wire::GroupGameUnregisterRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        Database& db = _context.Db();
        Database::Transaction transaction(db);
        const auto group = LoadGroup(request.GroupGameId);
        const auto player = group ? FindPlayer(group->id, userId) : std::nullopt;
        // A player can only have been found if the group was, so testing the player first allows
        // the group to be dereferenced after it.
        if (!player || player->ended || group->ended) {
            return Enveloped(wire::UnregisterFromGroupGameResponse{false, _wallet.Status(userId)},
                             codes::kInvalidSession, "Not registered for this game");
        }
        // From the start on, the buy-in is at stake and can no longer be taken back; AbandonGame
        // is the way out then.
        if (group->state != kRegistering) {
            return Enveloped(wire::UnregisterFromGroupGameResponse{false, _wallet.Status(userId)},
                             codes::kCannotUnregisterAtThisStep, "The game has already started");
        }
        Unregister(*group, *player);
        wire::UnregisterFromGroupGameResponse reply{true, _wallet.Status(userId)};
        transaction.Commit();
        return Enveloped(reply);
    });
}

Reply GroupGames::GetSessionData(const Call& call) const {
    using Request = wire::SessionDataRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        // An empty session id is accepted, while a given one must be that of the call itself.
        if (!request.SessionId.empty() && request.SessionId != call.sessionId) {
            return Accounts::NotAuthorized();
        }
        SettleOverdue();
        Database& db = _context.Db();
        // The reply is built from several queries; one transaction lets the current game, the
        // balances and the lists describe the same moment.
        Database::Transaction transaction(db);
        wire::SessionDataResponse reply;
        if (const auto group = CurrentGroup(userId)) {
            reply.GroupGameSession = Message(*group, userId);
        }
        reply.RealMoneyStatus = _wallet.Status(userId);
        reply.IsDepositGiftAllowed = _wallet.DepositGiftAllowed(userId);
        reply.RegistrationGift = CentsAsDouble(_wallet.RemainingGift(userId));

        auto& suggestions = reply.GameSearchSuggestions.emplace();
        // The game id is bound twice, once to test for an empty filter and once to compare, so an
        // empty id suggests waiting groups of all games. Groups the player already sits in are
        // left out, and at most ten are returned, oldest first.
        const auto open = db.Query(
            "SELECT g.id, g.game_id, g.buy_in, g.prize, g.room_size FROM groups g "
            "WHERE g.state = ? AND g.ended = 0 AND (? = '' OR g.game_id = ?) "
            "AND NOT EXISTS (SELECT 1 FROM players p WHERE p.group_id = g.id AND p.user_id = ?) "
            "ORDER BY g.rowid LIMIT 10",
            {std::int64_t{kRegistering}, request.SuggestionGamesId, request.SuggestionGamesId, userId});
        for (const Row& row : open) {
            suggestions.push_back({FromCents(AsInt(row[2])), AsText(row[1]), AsText(row[0]), FromCents(AsInt(row[3])),
                                   static_cast<std::int32_t>(AsInt(row[4]))});
        }
        // Players online in a game: those registered for or playing one of its tables.
        auto& online = reply.GamesOnlineUsersInfo.emplace();
        // Each game of the catalogue gets an entry, even with a count of zero. Counting distinct
        // users keeps someone with several open seats in one game from being counted twice.
        for (const CatalogueGame& game : _catalogue.Games()) {
            const auto rows = db.Query(
                "SELECT COUNT(DISTINCT p.user_id) FROM players p JOIN groups g ON g.id = p.group_id "
                "WHERE g.game_id = ? AND g.ended = 0 AND p.ended = 0",
                {game.Id()});
            online.push_back({game.Id(), static_cast<std::int32_t>(AsInt(rows[0][0]))});
        }
        transaction.Commit();
        return Enveloped(reply);
    });
}

// Ends one player's part and settles the game if it was the last one open. The score is left as it
// was; the abandoned flag is what later excludes the player from winning.
void GroupGames::EndPart(const Group& group, const Player& player, bool abandoned) const {
    _context.Db().Execute("UPDATE players SET ended = 1, abandoned = ?, last_update = ? WHERE id = ?",
                          {std::int64_t{abandoned}, _context.Now(), player.id});
    SettleIfDone(group.id);
}

// Settles once the last player's part has ended. Groups that are waiting or already ended are
// passed over, which keeps the prize from being paid twice.
void GroupGames::SettleIfDone(const std::string& groupId) const {
    const auto group = LoadGroup(groupId);
    if (!group || group->ended || group->state != kPlaying) {
        return;
    }
    const auto players = LoadPlayers(groupId);
    if (std::ranges::all_of(players, &Player::ended)) {
        Settle(*group);
    }
}

// Closes a game: determines the winners, moves each player's money and writes results and history.
// It expects a playing group that has not ended and a transaction opened by the caller, as a
// partial run would pay some players and not others.
void GroupGames::Settle(const Group& group) const {
    Database& db = _context.Db();
    const std::int64_t now = _context.Now();
    const auto players = LoadPlayers(group.id);
    // Only who played and stayed can win; the highest score takes the prize, a tie shares it.
    std::vector<const Player*> contenders;
    for (const Player& player : players) {
        if (player.started && !player.abandoned) {
            contenders.push_back(&player);
        }
    }
    // If nobody both played and stayed, the game is canceled and each player gets the buy-in back,
    // including those who gave up.
    const bool canceled = contenders.empty();
    std::vector<const Player*> winners;
    if (!canceled) {
        // The top score is taken from the contenders themselves, so the exact comparison below
        // finds at least one winner, and several when they tie.
        const double top = (*std::ranges::max_element(contenders, {}, &Player::score))->score;
        for (const Player* player : contenders) {
            if (player->score == top) {
                winners.push_back(player);
            }
        }
    }
    // Shares are whole cents; the cents left over go to the first winners, so the sum is the prize.
    const Cents share = winners.empty() ? 0 : group.prize / static_cast<Cents>(winners.size());
    Cents leftOver = winners.empty() ? 0 : group.prize % static_cast<Cents>(winners.size());

    for (const Player& player : players) {
        // Winners are recognized by address, which works because the pointers refer to elements of
        // this same list. It must not be copied or changed in between.
        const bool won = std::ranges::find(winners, &player) != winners.end();
        Cents payout = canceled ? group.buyIn : 0;
        if (won) {
            payout = share + (leftOver > 0 ? 1 : 0);
            leftOver -= leftOver > 0 ? 1 : 0;
        }
        // The held buy-in goes away for each player, and the payout becomes available money. With
        // a buy-in of 500 and a prize of 900, a sole winner gains 900 available and a loser none,
        // while both lose 500 held.
        if (!_wallet.Move(player.userId, payout, -group.buyIn)) {
            throw std::runtime_error("a buy-in held for a group is missing");
        }
        // A canceled game leaves zero in the player's row, while the history below stores its own
        // value for it. A shared first place counts as a tie.
        const int status = canceled ? 0 : (won ? (winners.size() == 1 ? kWin : kTie) : kLose);
        db.Execute("UPDATE players SET ended = 1, winning_status = ? WHERE id = ?", {std::int64_t{status}, player.id});
        // Profit is the payout less the buy-in: 900 against 500 gives 400, a loss gives -500 and a
        // refund 0. The balance is read after the move, so it includes this game.
        db.Execute(
            "INSERT INTO game_history (user_id, group_id, played, winning_status, buy_in, prize, profit, "
            "room_size, balance_after) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {player.userId, group.id, now, std::int64_t{canceled ? kHistoryCanceled : status}, group.buyIn, group.prize,
             payout - group.buyIn, std::int64_t{group.roomSize}, _wallet.Of(player.userId).available});
    }
    db.Execute("UPDATE groups SET ended = 1, ended_at = ?, state = ? WHERE id = ?",
               {now, std::int64_t{canceled ? kCanceled : kPlaying}, group.id});
}

// Settles games whose time has run out, when a request comes in. Handlers that depend on who is
// still playing call it first, so they do not act on a game that should be over.
void GroupGames::SettleOverdue() const {
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    // A group counts as overdue from the very second of its deadline.
    const auto rows = db.Query("SELECT id FROM groups WHERE state = ? AND ended = 0 AND deadline <= ?",
                               {std::int64_t{kPlaying}, _context.Now()});
    for (const Row& row : rows) {
        if (const auto group = LoadGroup(AsText(row[0]))) {
            // Players who have not finished are judged by their last reported score; those who
            // never reported one cannot win.
            Settle(*group);
        }
    }
    transaction.Commit();
}

// Builds the reply to a score update. Scores and statuses are two parallel lists in seat order, so
// equal positions belong to the same player. Before settlement the statuses have no result yet.
wire::UpdateSessionResponseMessage GroupGames::Result(const std::string& groupId) const {
    const auto group = LoadGroup(groupId);
    wire::UpdateSessionResponseMessage reply;
    reply.Done = true;
    reply.ServerCode = codes::kOk;
    reply.GameEnded = group && group->ended;
    reply.GameCanceled = group && group->state == kCanceled;
    for (const Player& player : LoadPlayers(groupId)) {
        reply.AllUsersScores.push_back(player.score);
        reply.AllUsersWinningStatuses.push_back(player.winningStatus);
    }
    return reply;
}

// Records a player's score and reports the state of the game. The body is decoded by hand because
// refusals here must be bare replies with a server code.
Reply GroupGames::UpdateSession(const Call& call) const {
    const auto decoded = engine::json::Decode<wire::UpdateGroupGameSessionRequestMessage>(call.body);
    if (!decoded.Decoded()) {
        return BareUpdate(codes::kInvalidInput);
    }
    const auto& request = *decoded.value;
    const auto userId = _accounts.ActingUser(call, request.UserId);
    if (!userId) {
        return BareUpdate(codes::kNotAuthorized);
    }
    SettleOverdue();
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    const auto group = LoadGroup(request.GroupGameId);
    const auto player = group ? FindPlayer(group->id, *userId) : std::nullopt;
    if (!player) {
        return BareUpdate(codes::kInvalidSession);
    }
    // A waiting group cannot take scores: it has no start time or deadline, and its players can
    // still leave with their buy-in.
    if (group->state == kRegistering) {
        return BareUpdate(codes::kNotInRegisterMode);
    }
    // Once a player's part or the game has ended, the score stands; the reply still tells the result.
    if (!group->ended && !player->ended) {
        // The reported score replaces the earlier one and is not added to it. Any update also sets
        // started, so even a score of zero makes the player a contender for the prize.
        db.Execute("UPDATE players SET score = ?, started = 1, ended = ?, last_update = ? WHERE id = ?",
                   {request.UserScore, std::int64_t{request.UserSessionEnded}, _context.Now(), player->id});
        SettleIfDone(group->id);
    }
    // Read after a possible settlement, so the player who finishes last sees the final result in
    // this very reply.
    auto reply = Result(group->id);
    transaction.Commit();
    return Bare(reply);
}

// Gives up a running game. The buy-in stays at stake, and the opponents play on unless all of them
// have already finished.
Reply GroupGames::AbandonGame(const Call& call) const {
    const auto decoded = engine::json::Decode<wire::AbandonGameRequestMessage>(call.body);
    if (!decoded.Decoded()) {
        return BareAbandon(false, codes::kInvalidInput);
    }
    const auto userId = _accounts.ActingUser(call, decoded.value->UserId);
    if (!userId) {
        return BareAbandon(false, codes::kNotAuthorized);
    }
    SettleOverdue();
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    const auto group = LoadGroup(decoded.value->GroupGameId);
    const auto player = group ? FindPlayer(group->id, *userId) : std::nullopt;
    // Giving up twice, or after the game has been settled, is refused, so a result that stands is
    // not altered.
    if (!player || group->ended || player->ended) {
        return BareAbandon(false, codes::kInvalidSession);
    }
    if (group->state == kRegistering) {
        return BareAbandon(false, codes::kNotInRegisterMode);
    }
    EndPart(*group, *player, true);
    transaction.Commit();
    return BareAbandon(true, codes::kOk);
}

Reply GroupGames::KillGamesSessions(const Call& call) const {
    using Request = wire::GetByIdRequestMessage;
    return _accounts.ForUser<Request>(call, &Request::Id, [&](const std::string& userId, const Request&) {
        SettleOverdue();
        Database& db = _context.Db();
        Database::Transaction transaction(db);
        // A new login ends what an earlier one left: a seat still waiting is given back, a game
        // still running is given up.
        while (const auto group = CurrentGroup(userId)) {
            const auto player = FindPlayer(group->id, userId);
            if (group->state == kRegistering) {
                Unregister(*group, *player);
            } else {
                // If the other players had already finished, this settles the game at once and
                // pays them.
                EndPart(*group, *player, true);
            }
        }
        transaction.Commit();
        return Enveloped(true);
    });
}

// Prepares a practice game: no group is opened and no money moves. The reply has the same kind of
// room data, instructions and player sessions as a real game.
Reply GroupGames::GetDemoGameMetadata(const Call& call) const {
    using Request = wire::GetDemoGameMetadataRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        const CatalogueGame* game = _catalogue.FindGame(request.GameId);
        if (game == nullptr) {
            return Refused(codes::kGameNotExists, "Game does not exist");
        }
        const Accounts::Profile profile = _accounts.ProfileOf(userId);
        const std::string practiceId = NewGuid();
        wire::DemoGameMetadataResponse reply;
        reply.EmptyRoomTtl = game->emptyRoomTtl;
        reply.PlayerTtl = game->playerTtl;
        reply.GameInstructions = _catalogue.DrawInstructions(*game);
        reply.ID = practiceId;
        reply.Region = _context.Options().roomRegion;
        reply.ServerAddress = _context.Options().roomServerAddress;
        // The prefix differs from that of group rooms, so a name cannot belong to both kinds.
        reply.RoomName = "practice-" + practiceId;
        // RoomUsers looks practice rooms up in this table; without the row, the room would be
        // unknown to it.
        _context.Db().Execute("INSERT INTO practice_rooms (room_name, user_id, created) VALUES (?, ?, ?)",
                              {*reply.RoomName, userId, _context.Now()});
        reply.VsComp = true;
        auto& sessions = reply.UsersSessions.emplace();
        wire::GroupGameUserSessionMessage& self = sessions.emplace_back();
        self.Id = NewGuid();
        self.UserId = userId;
        self.UserName = profile.name;
        if (!profile.country.empty()) {
            self.Country = profile.country;
        }
        if (!profile.picture.empty()) {
            self.Picture = profile.picture;
        }
        self.CurrentUser = true;
        // The computer takes seat 1 beside the player and has no user id, since no account stands
        // behind it. Without a configured opponent, the player's own session is the only one.
        if (game->practiceOpponent) {
            wire::GroupGameUserSessionMessage& computer = sessions.emplace_back();
            computer.Id = NewGuid();
            computer.Index = 1;
            computer.IsComp = true;
            computer.UserName = game->practiceOpponent->name;
            computer.AIDifficulty = game->practiceOpponent->aiDifficulty;
            computer.WeakMoveInterval = game->practiceOpponent->weakMoveInterval;
            computer.WeakMoveRank = game->practiceOpponent->weakMoveRank;
        }
        return Enveloped(reply);
    });
}

// Lists the users who belong in a room. An empty optional means that no such room is known, which
// is different from a known room with its list of users.
std::optional<std::vector<std::string>> GroupGames::RoomUsers(const std::string& roomName) const {
    Database& db = _context.Db();
    Database::Transaction transaction(db);
    std::vector<Row> rows;
    const auto group = db.Query("SELECT id FROM groups WHERE room_name = ?", {roomName});
    if (!group.empty()) {
        rows = db.Query("SELECT user_id FROM players WHERE group_id = ?", {AsText(group[0][0])});
    } else {
        // Only names that match no group are looked for among the practice rooms, where the row
        // itself names the user.
        rows = db.Query("SELECT user_id FROM practice_rooms WHERE room_name = ?", {roomName});
        if (rows.empty()) {
            return std::nullopt;
        }
    }
    transaction.Commit();
    std::vector<std::string> users;
    for (const Row& row : rows) {
        users.push_back(AsText(row[0]));
    }
    return users;
}

// Returns one page of finished games, newest first, each with a full message about its group.
Reply GroupGames::GetGamesSessionsHistory(const Call& call) const {
    using Request = wire::GetGamesSessionsHistoryRequest;
    return _accounts.ForUser<Request>(call, &Request::UserId, [&](const std::string& userId, const Request& request) {
        if (request.StartIndex < 0 || request.PageSize <= 0) {
            return Refused(codes::kInvalidInput, "Invalid page");
        }
        SettleOverdue();
        Database& db = _context.Db();
        Database::Transaction transaction(db);
        wire::GameSessionHistoryResponse reply;
        // Every game of the page names its players with their pictures; the page carries no more
        // than this much of them, newest games first, whatever the page size and the pictures.
        std::size_t pictureBytes = _context.Options().historyPagePictures;
        // Counts the user's whole history and not just this page, so a client can work out how
        // many pages there are.
        reply.TotalNumOfRecords = static_cast<std::int32_t>(
            AsInt(db.Query("SELECT COUNT(*) FROM game_history WHERE user_id = ?", {userId})[0][0]));
        // The start index counts rows, not pages. A requested size of 250 is cut to 100, so a
        // client has to advance by the rows it received.
        const auto rows = db.Query(
            "SELECT group_id, played, winning_status, buy_in, prize, profit, room_size, balance_after "
            "FROM game_history WHERE user_id = ? ORDER BY seq DESC LIMIT ? OFFSET ?",
            {userId, std::int64_t{std::min(request.PageSize, kLargestPage)}, std::int64_t{request.StartIndex}});
        for (const Row& row : rows) {
            const auto group = LoadGroup(AsText(row[0]));
            // A history row whose group cannot be loaded is skipped, so a page may hold fewer
            // items than rows read, and the total still counts it.
            if (!group) {
                continue;
            }
            const CatalogueGame* game = _catalogue.FindGame(group->gameId);
            wire::GameSessionHistoryItem& item = reply.GameSessionHistoryItems.emplace_back();
            item.GameId = group->gameId;
            if (game != nullptr) {
                item.GameName = game->Name();
            }
            item.DateTime = DateText(AsInt(row[1]));
            // Taken from the history row, where a canceled game has its own value; the player
            // sessions inside the message show zero for it.
            item.WinningStatus = static_cast<std::int32_t>(AsInt(row[2]));
            item.BuyIn = CentsAsDouble(AsInt(row[3]));
            item.TablePrize = CentsAsDouble(AsInt(row[4]));
            item.UserProfit = CentsAsDouble(AsInt(row[5]));
            item.RoomSize = static_cast<std::int32_t>(AsInt(row[6]));
            item.AccountStateAfter = CentsText(AsInt(row[7]));
            // The same budget is passed for each item, so older games on the page go without
            // pictures once newer ones have used it up.
            item.GroupGameSessionMessage = Message(*group, userId, &pictureBytes);
        }
        transaction.Commit();
        return Enveloped(reply);
    });
}

Reply GroupGames::UpdateWinningMessageShowedFlag(const Call& call) const {
    return WithRequest<wire::GetByIdRequestMessage>(call, [&](const wire::GetByIdRequestMessage& request) {
        // The request names a player's game session, not the user: the headers alone say who acts.
        const auto userId = _accounts.ActingUser(call, call.userId);
        if (!userId) {
            return Accounts::NotAuthorized();
        }
        // Matching the user as well as the id limits the change to the caller's own session. No
        // changed row covers an unknown id and someone else's session alike, and both get the same
        // answer.
        const auto outcome = _context.Db().Execute("UPDATE players SET message_showed = 1 WHERE id = ? AND user_id = ?",
                                                   {request.Id, *userId});
        return outcome.changes == 0 ? Enveloped(false, codes::kInvalidInput, "No such game session of yours")
                                    : Enveloped(true);
    });
}

}  // namespace sandbox
