/*
 * Answers the rifle game's JSON calls over HTTPS and keeps the players' progress in the rifle_
 * tables. The handler set up in Start passes the form field to Answer, which resolves the session
 * to a user, loads that user's row and has Handle run the named call inside one database
 * transaction. Helpers and handlers refuse by throwing ScoreRefusal, which Answer turns into an
 * error reply, so a refused call never reaches the commit. The Player handed around is a snapshot
 * from the start of the call: writes go to the database and not back into it.
 */
#include "sandbox/score/ScoreService.h"

#include <httplib.h>

#include <algorithm>
#include <stdexcept>

#include "sandbox/Certificate.h"
#include "sandbox/Database.h"
#include "sandbox/ServerThread.h"
#include "sandbox/rules/Accounts.h"

namespace sandbox {

namespace {

constexpr std::int64_t Day = 86400;

// The game's error codes.
enum Code : int {
    Ok = 0,
    InvalidSessionId = 21,
    EmptyMobileOrFacebookId = 22,
    EmptyWeaponId = 24,
    UnknownCurrencyType = 26,
    // Also answers a name longer than MaxNameBytes.
    NameIsEmpty = 28,
    // Covers both a country rating asked for before a country was chosen and a countryId outside 1
    // to 999.
    CountryNotChosen = 30,
    AlreadyInTournament = 32,
    NoFinishedTournaments = 33,
    // Also the refusal for an AddExp value that is missing or out of range.
    UpdateBalanceError = 34,
    QuestAlreadyComplete = 35,
    NoUserWithSuchFacebookID = 36,
    NoSuchWeaponOrUser = 38,
    MaximumWeaponLevel = 39,
    PlayerWasNotInTournamentOrRating = 42,
    // Stands for text that is not a JSON object, a missing call name and an unknown call alike.
    NotFound = 404,
    InternalServerError = 500,
};

// A request that cannot be answered: the code goes back as the reply's "error".
struct ScoreRefusal {
    // Not derived from std::exception, so Answer needs a catch of its own for it.
    int code;
};

// Replies start here, so "error" is their first key: ordered_json keeps the order of insertion.
nlohmann::ordered_json ScoreReply(int code) {
    nlohmann::ordered_json reply;
    reply["error"] = code;
    return reply;
}

// A null member counts as missing. The result refers into the request, which must outlive it. The
// caller picks the error code, so the same helper can refuse a missing weapon and a missing name
// differently.
const nlohmann::json& Member(const nlohmann::json& request, const char* key, int missing) {
    const auto it = request.find(key);
    if (it == request.end() || it->is_null()) throw ScoreRefusal{missing};
    return *it;
}

// A number written as 5.0 is refused, because the parser stores it as floating point. The result
// fits in 32 bits, which lets callers add it to a stored total in 64 bits without overflow.
std::int64_t IntMember(const nlohmann::json& request, const char* key, int bad) {
    const auto& v = Member(request, key, bad);
    if (!v.is_number_integer()) throw ScoreRefusal{bad};
    const auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) throw ScoreRefusal{bad};
    return n;
}

std::string TextMember(const nlohmann::json& request, const char* key, int bad) {
    const auto& v = Member(request, key, bad);
    if (!v.is_string()) throw ScoreRefusal{bad};
    return v.get<std::string>();
}

// Takes only JSON true and false; 0, 1 and "true" are refused.
bool BoolMember(const nlohmann::json& request, const char* key, int bad) {
    const auto& v = Member(request, key, bad);
    if (!v.is_boolean()) throw ScoreRefusal{bad};
    return v.get<bool>();
}

// Text of nothing but these four characters gives an empty string, which the callers then refuse
// like an empty one.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Weeks run from Monday 00:00 UTC (the epoch was a Thursday).
std::int64_t WeekOf(std::int64_t now) { return (now / Day + 3) / 7; }
// The inverse of WeekOf: week 1 starts 7 - 3 = 4 days after the epoch, on Monday 5 January 1970,
// and WeekOf gives (4 + 3) / 7 = 1 for that day.
std::int64_t WeekStart(std::int64_t week) { return week * 7 * Day - 3 * Day; }
// The last day of the week; the game counts to that day's last second.
std::int64_t WeekEnd(std::int64_t week) { return WeekStart(week) + 6 * Day; }

}  // namespace

// The database and the accounts are held by reference and must outlive the service. The tables are
// made here and not in Start, so Answer can be used without a running server.
ScoreService::ScoreService(Database& db, const Accounts& accounts, PeerClock clock)
    : _db(db), _accounts(accounts), _clock(std::move(clock)) {
    CreateTables();
}

// The request handler holds this object's address, so the server has to go before the object does.
ScoreService::~ScoreService() { Stop(); }

void ScoreService::CreateTables() {
    // The UNIQUE user_id gives one player row per platform user. The numeric id is what replies
    // show as "userId", and it settles ties in the rankings: on equal experience the smaller id
    // comes first.
    _db.Execute(R"(CREATE TABLE IF NOT EXISTS rifle_players (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id TEXT NOT NULL UNIQUE,
        name TEXT NOT NULL,
        exp INTEGER NOT NULL DEFAULT 0,
        country INTEGER NOT NULL DEFAULT 0,
        coins INTEGER NOT NULL DEFAULT 0,
        dollars INTEGER NOT NULL DEFAULT 0,
        facebook_id TEXT,
        mobile_id TEXT,
        social_rewarded INTEGER NOT NULL DEFAULT 0))");
    _db.Execute("CREATE INDEX IF NOT EXISTS rifle_players_by_facebook ON rifle_players(facebook_id)");
    // One row per weapon a player owns; adding the same weapon again raises its level instead of
    // making a second row.
    _db.Execute(R"(CREATE TABLE IF NOT EXISTS rifle_weapons (
        user_id TEXT NOT NULL,
        weapon_id INTEGER NOT NULL,
        level INTEGER NOT NULL,
        PRIMARY KEY (user_id, weapon_id)))");
    // A row means that the quest of that day, counted in days since the epoch, was completed. The
    // key allows one completion per player and day.
    _db.Execute(R"(CREATE TABLE IF NOT EXISTS rifle_quests (
        user_id TEXT NOT NULL,
        day INTEGER NOT NULL,
        PRIMARY KEY (user_id, day)))");
    // exp_at_entry is the base from which the week's gain is counted, so it is written once, on
    // joining.
    _db.Execute(R"(CREATE TABLE IF NOT EXISTS rifle_tournaments (
        user_id TEXT NOT NULL,
        week INTEGER NOT NULL,
        exp_at_entry INTEGER NOT NULL,
        PRIMARY KEY (user_id, week)))");
}

void ScoreService::Start(const Certificate& certificate, const HttpLimits& limits, int port) {
    // A second Start without a Stop between them is a caller's mistake and leaves the running
    // server alone.
    if (_server != nullptr) throw std::logic_error("the score service is already running");
    _server = std::make_unique<ServerThread>(
        std::make_unique<httplib::SSLServer>(certificate.Cert(), certificate.Key()), limits);
    _server->Post("/api/", [this](const httplib::Request& req, httplib::Response& res) {
        // A missing form field is answered with HTTP status 400. Refusals from Answer leave the
        // status at its default and show only in the JSON "error".
        if (!req.has_param("data")) {
            res.status = 400;
            res.set_content(ScoreReply(NotFound).dump(), "application/json; charset=utf-8");
            return;
        }
        res.set_content(Answer(req.get_param_value("data")), "application/json; charset=utf-8");
    });
    _server->Start("127.0.0.1", port);
}

// Does nothing when no server is running, so the destructor may call it after an explicit Stop.
// Clearing the pointer is what lets Start be called again.
void ScoreService::Stop() {
    if (_server != nullptr) _server->Stop();
    _server.reset();
}

// Gives 0 while the service is not running.
int ScoreService::Port() const { return _server != nullptr ? _server->Port() : 0; }

std::int64_t ScoreService::Now() const { return EpochSeconds(_clock()); }

// Errors derived from std::exception and refusals both end as a reply here, so the HTTP handler
// needs no error handling of its own.
std::string ScoreService::Answer(std::string_view requestText) {
    try {
        const nlohmann::json request = nlohmann::json::parse(requestText);
        // Valid JSON that is an array, a string or a number stops here, before members are looked
        // up by name.
        if (!request.is_object()) throw ScoreRefusal{NotFound};
        if (request.empty()) return ScoreReply(Ok).dump();  // the registration ping: nothing to do
        const std::string call = TextMember(request, "call", NotFound);
        // Answered before the session check, so the game can ask for the version without being
        // logged in.
        if (call == "GetVersion") {
            nlohmann::ordered_json reply = ScoreReply(Ok);
            reply["version"] = "1.0";
            reply["critical"] = false;
            return reply.dump();
        }
        const auto& session = Member(request, "sessionId", InvalidSessionId);
        if (!session.is_string()) throw ScoreRefusal{InvalidSessionId};
        const auto live = _accounts.FindLiveSession(session.get<std::string>());
        // A missing session, one of the wrong type and one that is not live give the same code.
        if (!live) throw ScoreRefusal{InvalidSessionId};
        // Opened before the player is loaded, so that the values read and the writes worked out
        // from them belong to one transaction.
        Database::Transaction transaction(_db);
        Player player = LoadPlayer(live->userId);
        nlohmann::ordered_json reply = Handle(call, request, player);
        // Reached only when Handle returns. A refusal skips it, and with it the row LoadPlayer may
        // have inserted for a new player.
        transaction.Commit();
        return reply.dump();
    } catch (const ScoreRefusal& refused) {
        return ScoreReply(refused.code).dump();
    } catch (const nlohmann::json::exception&) {
        // JSON errors derive from std::exception, so this handler must stand before the general
        // one; otherwise malformed text would be answered as an internal error.
        return ScoreReply(NotFound).dump();
    } catch (const std::exception&) {
        return ScoreReply(InternalServerError).dump();
    }
}

// The first call of a user creates the player row, so there is no separate sign-up for the game.
// It needs the caller's transaction, since the insert is committed there.
ScoreService::Player ScoreService::LoadPlayer(const std::string& userId) {
    const char* select = "SELECT id, name, exp, country, coins, dollars FROM rifle_players WHERE user_id = ?";
    auto rows = _db.Query(select, {userId});
    if (rows.empty()) {
        const auto names = _db.Query("SELECT name FROM users WHERE id = ?", {userId});
        // The platform name is copied once, at creation. Later ChangeName calls alter the game's
        // copy and leave the users table as it is.
        const std::string name = names.empty() ? std::string("Player") : AsText(names[0][0]);
        _db.Execute("INSERT INTO rifle_players (user_id, name) VALUES (?, ?)", {userId, name});
        // Read again to get the id the database assigned and the column defaults.
        rows = _db.Query(select, {userId});
    }
    Player p;
    p.userId = userId;
    p.id = AsInt(rows[0][0]);
    p.name = AsText(rows[0][1]);
    p.exp = AsInt(rows[0][2]);
    p.country = AsInt(rows[0][3]);
    p.coins = AsInt(rows[0][4]);
    p.dollars = AsInt(rows[0][5]);
    return p;
}

// The quest is worked out from the day number alone, so nothing is stored and all players get the
// same one. The kind changes daily and the goal every three days, a cycle of nine days. Day 20001
// gives event 0 and goal 3 + 6667 % 3 = 4: hit the target 4 times, for a reward of 400.
nlohmann::ordered_json ScoreService::Quest(std::int64_t day) const {
    static const char* names[] = {"Sharpshooter", "Regular", "Winner"};
    static const char* texts[] = {"Hit the target %d times with a score of 8 or more", "Play %d matches",
                                  "Win %d matches"};
    const int event = static_cast<int>(day % 3);
    const int goal = 3 + static_cast<int>((day / 3) % 3);
    char description[96];
    std::snprintf(description, sizeof description, texts[event], goal);
    nlohmann::ordered_json reply = ScoreReply(Ok);
    reply["name"] = names[event];
    reply["description"] = description;
    // The next midnight UTC, when the day number moves on and this quest ends.
    reply["time"] = (day + 1) * Day;
    reply["rewardType"] = 0;
    reply["reward"] = 100 * goal;
    reply["event"] = event;
    reply["goalValue"] = goal;
    nlohmann::ordered_json extra = nlohmann::ordered_json::array();
    // Only the target quest carries an extra condition; its value must agree with the "8 or more"
    // in the text above.
    if (event == 0) extra.push_back({{"minValue", "8"}});
    reply["extra"] = extra;
    return reply;
}

nlohmann::ordered_json ScoreService::Rating(const Player& player, bool countryOnly) {
    // Country 0 is the column default and means that none has been chosen.
    if (countryOnly && player.country == 0) throw ScoreRefusal{CountryNotChosen};
    const std::int64_t limit = RatingRows;
    // The order by experience and then by id is total, so equal scores keep their places from one
    // request to the next.
    const auto rows = countryOnly ? _db.Query(
                                        "SELECT id, name, exp, country, COALESCE(facebook_id, '') FROM rifle_players "
                                        "WHERE country = ? ORDER BY exp DESC, id ASC LIMIT ?",
                                        {player.country, limit})
                                  : _db.Query(
                                        "SELECT id, name, exp, country, COALESCE(facebook_id, '') FROM rifle_players "
                                        "ORDER BY exp DESC, id ASC LIMIT ?",
                                        {limit});
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    std::int64_t position = 0;
    for (const auto& row : rows) {
        nlohmann::ordered_json entry;
        entry["name"] = AsText(row[1]);
        entry["userId"] = AsInt(row[0]);
        entry["position"] = ++position;
        // In a country rating the country is the same for all rows and is given once, at the top
        // of the reply.
        if (!countryOnly) entry["countryId"] = AsInt(row[3]);
        entry["value"] = AsInt(row[2]);
        entry["facebookId"] = AsText(row[4]);
        players.push_back(std::move(entry));
    }
    // Counts the players ahead under the same order as the list, so the position is right even for
    // a player beyond the last row shown. With two players on more experience and one on equal
    // experience with a smaller id, the count is 3 and the position 4. A change to the sort order
    // has to be made here too.
    const auto above = countryOnly
                           ? _db.Query(
                                 "SELECT COUNT(*) FROM rifle_players WHERE (exp > ? OR (exp = ? AND id < ?)) "
                                 "AND country = ?",
                                 {player.exp, player.exp, player.id, player.country})
                           : _db.Query("SELECT COUNT(*) FROM rifle_players WHERE exp > ? OR (exp = ? AND id < ?)",
                                       {player.exp, player.exp, player.id});
    const std::int64_t week = WeekOf(Now());
    nlohmann::ordered_json reply = ScoreReply(Ok);
    if (countryOnly) reply["countryId"] = player.country;
    reply["players"] = std::move(players);
    reply["dateStart"] = WeekStart(week);
    reply["dateEnd"] = WeekEnd(week);
    reply["localPlayer"] = {{"position", AsInt(above[0][0]) + 1}, {"value", player.exp}};
    return reply;
}

// Ranks this week's entrants by experience gained since they joined, not by their total. The query
// has no LIMIT, because the entrant count and the caller's own place both come from the full list.
nlohmann::ordered_json ScoreService::CurrentTournament(const Player& player) {
    const std::int64_t week = WeekOf(Now());
    const auto rows = _db.Query(
        "SELECT p.id, p.name, p.exp - t.exp_at_entry AS gained, p.country, COALESCE(p.facebook_id, ''), p.user_id "
        "FROM rifle_tournaments t JOIN rifle_players p ON p.user_id = t.user_id WHERE t.week = ? "
        "ORDER BY gained DESC, p.id ASC",
        {week});
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    // Position -1 tells the game that the player has not joined this week.
    nlohmann::ordered_json local = {{"position", -1}, {"value", 0}};
    std::int64_t position = 0;
    for (const auto& row : rows) {
        ++position;
        if (AsText(row[5]) == player.userId) local = {{"position", position}, {"value", AsInt(row[2])}};
        // Skips instead of leaving the loop: the player's own row may come after the last one
        // listed, and the loop must still reach it.
        if (position > RatingRows) continue;
        nlohmann::ordered_json entry;
        entry["name"] = AsText(row[1]);
        entry["userId"] = AsInt(row[0]);
        entry["position"] = position;
        entry["countryId"] = AsInt(row[3]);
        entry["value"] = AsInt(row[2]);
        entry["facebookId"] = AsText(row[4]);
        players.push_back(std::move(entry));
    }
    nlohmann::ordered_json reply = ScoreReply(Ok);
    reply["dateStart"] = WeekStart(week);
    reply["dateEnd"] = WeekEnd(week);
    // All entrants, which can be more than the players listed.
    reply["playerCount"] = static_cast<std::int64_t>(rows.size());
    reply["players"] = std::move(players);
    reply["localPlayer"] = std::move(local);
    return reply;
}

// Reports on the week before the current one. No entrants at all and a player who was not among
// them are refused with different codes.
nlohmann::ordered_json ScoreService::FinishedTournament(const Player& player) {
    const std::int64_t week = WeekOf(Now()) - 1;
    const auto rows = _db.Query(
        "SELECT t.user_id FROM rifle_tournaments t JOIN rifle_players p ON p.user_id = t.user_id WHERE t.week = ? "
        "ORDER BY p.exp - t.exp_at_entry DESC, p.id ASC",
        {week});
    if (rows.empty()) throw ScoreRefusal{NoFinishedTournaments};
    std::int64_t position = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (AsText(rows[i][0]) == player.userId) position = static_cast<std::int64_t>(i + 1);
    }
    // Positions count from 1, so 0 can only mean that the player was not found.
    if (position == 0) throw ScoreRefusal{PlayerWasNotInTournamentOrRating};
    // First place gets 1000, second and third 500 and everyone else 100; only the first also gets
    // 5 of the second currency.
    const std::int64_t prize = position == 1 ? 1000 : position <= 3 ? 500 : 100;
    nlohmann::ordered_json reply = ScoreReply(Ok);
    reply["description"] = "Weekly tournament";
    reply["dateStart"] = WeekStart(week);
    reply["dateEnd"] = WeekEnd(week);
    reply["playerCount"] = static_cast<std::int64_t>(rows.size());
    reply["playerPosition"] = position;
    reply["reward"] = nlohmann::ordered_json::array(
        {{{"currency", prize}, {"superCurrency", position == 1 ? 5 : 0}}, {{"currency", 0}, {"superCurrency", 0}}});
    return reply;
}

// Compares the call name branch by branch; each branch returns a reply or throws. Those that
// change a number work out the new value from the snapshot, write it and reply with that same
// value, since the player object is not updated.
nlohmann::ordered_json ScoreService::Handle(const std::string& call, const nlohmann::json& request, Player& player) {
    const std::string& user = player.userId;
    if (call == "GetPlayerInfo") {
        nlohmann::ordered_json weapons = nlohmann::ordered_json::array();
        // Ordering by rowid lists the weapons in the order they were first added.
        for (const auto& row :
             _db.Query("SELECT weapon_id, level FROM rifle_weapons WHERE user_id = ? ORDER BY rowid", {user})) {
            weapons.push_back({{"id", AsInt(row[0])}, {"level", AsInt(row[1])}});
        }
        nlohmann::ordered_json reply = ScoreReply(Ok);
        reply["name"] = player.name;
        reply["currency"] = player.coins;
        reply["superCurrency"] = player.dollars;
        reply["exp"] = player.exp;
        reply["weapons"] = std::move(weapons);
        return reply;
    }
    if (call == "AddExp") {
        const std::int64_t value = IntMember(request, "value", UpdateBalanceError);
        if (value < 0 || value > MaxExpPerCall) throw ScoreRefusal{UpdateBalanceError};
        // Experience stops at the 32-bit maximum and is not refused there: 2147483000 plus 1000
        // gives 2147483647.
        const std::int64_t total = std::min<std::int64_t>(player.exp + value, INT32_MAX);
        _db.Execute("UPDATE rifle_players SET exp = ? WHERE user_id = ?", {total, user});
        nlohmann::ordered_json reply = ScoreReply(Ok);
        reply["value"] = total;
        return reply;
    }
    if (call == "ResetExp") {
        _db.Execute("UPDATE rifle_players SET exp = 0 WHERE user_id = ?", {user});
        return ScoreReply(Ok);
    }
    if (call == "AddWeapon") {
        const std::int64_t weapon = IntMember(request, "weaponId", EmptyWeaponId);
        if (weapon < 100 || weapon > 399) throw ScoreRefusal{NoSuchWeaponOrUser};
        const auto owned =
            _db.Query("SELECT level FROM rifle_weapons WHERE user_id = ? AND weapon_id = ?", {user, weapon});
        std::int64_t level = 1;
        if (owned.empty()) {
            _db.Execute("INSERT INTO rifle_weapons (user_id, weapon_id, level) VALUES (?, ?, 1)", {user, weapon});
        } else {
            // Adding an owned weapon is the upgrade. The first call gives level 1 and the fifth
            // level 5; a sixth is refused and the stored level stays.
            level = AsInt(owned[0][0]) + 1;
            if (level > MaxWeaponLevel) throw ScoreRefusal{MaximumWeaponLevel};
            _db.Execute("UPDATE rifle_weapons SET level = ? WHERE user_id = ? AND weapon_id = ?",
                        {level, user, weapon});
        }
        nlohmann::ordered_json reply = ScoreReply(Ok);
        reply["level"] = level;
        return reply;
    }
    if (call == "ChangeCountry") {
        const std::int64_t country = IntMember(request, "countryId", CountryNotChosen);
        if (country < 1 || country > 999) throw ScoreRefusal{CountryNotChosen};
        _db.Execute("UPDATE rifle_players SET country = ? WHERE user_id = ?", {country, user});
        return ScoreReply(Ok);
    }
    if (call == "ChangeName") {
        const std::string name = Trimmed(TextMember(request, "name", NameIsEmpty));
        // The length is in bytes of UTF-8 and not in characters, so 32 bytes hold 16 two-byte
        // letters.
        if (name.empty() || name.size() > MaxNameBytes) throw ScoreRefusal{NameIsEmpty};
        _db.Execute("UPDATE rifle_players SET name = ? WHERE user_id = ?", {name, user});
        return ScoreReply(Ok);
    }
    if (call == "UpdateBalance") {
        const std::int64_t type = IntMember(request, "type", UnknownCurrencyType);
        // Type 0 is the coins and type 1 the dollars.
        if (type != 0 && type != 1) throw ScoreRefusal{UnknownCurrencyType};
        const std::int64_t value = IntMember(request, "value", UpdateBalanceError);
        // The direction comes from this flag alone, which is why a negative value is refused
        // below. countsForTables must be present as a boolean but does not affect the result.
        const bool add = BoolMember(request, "add", UpdateBalanceError);
        (void)BoolMember(request, "countsForTables", UpdateBalanceError);
        if (value < 0) throw ScoreRefusal{UpdateBalanceError};
        const std::int64_t balance = type == 0 ? player.coins : player.dollars;
        const std::int64_t next = add ? balance + value : balance - value;
        // Unlike AddExp, a result out of range is refused and not cut off: taking 80 from a
        // balance of 50 changes nothing.
        if (next < 0 || next > INT32_MAX) throw ScoreRefusal{UpdateBalanceError};
        _db.Execute(type == 0 ? "UPDATE rifle_players SET coins = ? WHERE user_id = ?"
                              : "UPDATE rifle_players SET dollars = ? WHERE user_id = ?",
                    {next, user});
        nlohmann::ordered_json reply = ScoreReply(Ok);
        reply["type"] = type;
        reply["value"] = next;
        return reply;
    }
    if (call == "GetQuest") return Quest(Now() / Day);
    if (call == "SetQuestComplete") {
        // Read once, so the check, the insert and the reward concern the same day even if midnight
        // passes meanwhile.
        const std::int64_t day = Now() / Day;
        if (!_db.Query("SELECT 1 FROM rifle_quests WHERE user_id = ? AND day = ?", {user, day}).empty()) {
            throw ScoreRefusal{QuestAlreadyComplete};
        }
        _db.Execute("INSERT INTO rifle_quests (user_id, day) VALUES (?, ?)", {user, day});
        // Taken from the same calculation GetQuest answers with, so the amount paid is the amount
        // announced.
        const std::int64_t reward = Quest(day)["reward"].get<std::int64_t>();
        _db.Execute("UPDATE rifle_players SET coins = MIN(coins + ?, 2147483647) WHERE user_id = ?", {reward, user});
        return ScoreReply(Ok);
    }
    if (call == "GetRatingGlobal") return Rating(player, false);
    if (call == "GetRatingCountry") return Rating(player, true);
    if (call == "GetCurrentTournament") return CurrentTournament(player);
    if (call == "GetFinishedTournament") return FinishedTournament(player);
    if (call == "GetFinishedGlobal" || call == "GetFinishedCountry") {
        // Past rating periods are not kept: there is no finished rating to announce.
        throw ScoreRefusal{NoFinishedTournaments};
    }
    if (call == "RegInTournament") {
        const std::int64_t week = WeekOf(Now());
        if (!_db.Query("SELECT 1 FROM rifle_tournaments WHERE user_id = ? AND week = ?", {user, week}).empty()) {
            throw ScoreRefusal{AlreadyInTournament};
        }
        // Joining with 1200 experience and reaching 1500 later counts as a gain of 300.
        _db.Execute("INSERT INTO rifle_tournaments (user_id, week, exp_at_entry) VALUES (?, ?, ?)",
                    {user, week, player.exp});
        return ScoreReply(Ok);
    }
    if (call == "GetBanner") {
        nlohmann::ordered_json reply = ScoreReply(Ok);
        reply["isActive"] = 0;
        return reply;
    }
    if (call == "AddID") {
        const std::string type = TextMember(request, "type", EmptyMobileOrFacebookId);
        const std::string value = Trimmed(TextMember(request, "value", EmptyMobileOrFacebookId));
        if (value.empty() || value.size() > 128 || (type != "facebook" && type != "mobile")) {
            throw ScoreRefusal{EmptyMobileOrFacebookId};
        }
        bool reward = false;
        if (type == "facebook") {
            const auto rewarded = _db.Query("SELECT social_rewarded FROM rifle_players WHERE user_id = ?", {user});
            // Must be read before the update below sets the flag. The 10 dollars are paid for the
            // first link only.
            reward = AsInt(rewarded[0][0]) == 0;
            _db.Execute(
                "UPDATE rifle_players SET facebook_id = ?, social_rewarded = 1, dollars = dollars + ? "
                "WHERE user_id = ?",
                {value, std::int64_t{reward ? 10 : 0}, user});
        } else {
            _db.Execute("UPDATE rifle_players SET mobile_id = ? WHERE user_id = ?", {value, user});
        }
        nlohmann::ordered_json reply = ScoreReply(Ok);
        reply["reward"] = reward;
        return reply;
    }
    if (call == "RemoveFB") {
        // Leaves social_rewarded set, so unlinking and linking again earns no second reward.
        _db.Execute("UPDATE rifle_players SET facebook_id = NULL WHERE user_id = ?", {user});
        return ScoreReply(Ok);
    }
    if (call == "GetPlayerExp") {
        const std::string id = TextMember(request, "facebookId", NoUserWithSuchFacebookID);
        const auto rows = _db.Query("SELECT exp, country FROM rifle_players WHERE facebook_id = ? LIMIT 1", {id});
        // Players without a link hold NULL, which equals nothing in SQL, so they are never found
        // here.
        if (id.empty() || rows.empty()) throw ScoreRefusal{NoUserWithSuchFacebookID};
        nlohmann::ordered_json reply = ScoreReply(Ok);
        reply["exp"] = AsInt(rows[0][0]);
        reply["countryId"] = AsInt(rows[0][1]);
        return reply;
    }
    // Reached when no branch knew the call name.
    throw ScoreRefusal{NotFound};
}

}  // namespace sandbox
