#include "PeerFixture.h"

namespace {

using peertest::Answer;
using peertest::Ids;
using peertest::RawMember;
using sandbox::kGamesMetadataService;
using sandbox::kGamesService;

const std::string kBrixel = "0555D45B-7FE0-403A-A4F2-83B97C4A89E4";
const std::string kRavenshot = "0763F33B-9078-4497-BB7C-664B4D8303A1";
const std::string kKordax = "6220FD5C-43F5-4556-8D1F-BAE8CFAB5ED7";

class GroupGamesTest : public peertest::PeerTest {
protected:
    static Answer Search(const Ids& ids, const std::string& gameId, double buyIn, int roomSize, int moneyStatus = 2) {
        return Call(kGamesService, "SearchOpponents",
                    {{"BuyIn", buyIn},
                     {"ClientIp", "127.0.0.1"},
                     {"GameId", gameId},
                     {"IsDev", false},
                     {"MoneyStatus", moneyStatus},
                     {"RoomSize", roomSize},
                     {"UserId", ids.userId}},
                    ids);
    }
    static std::string GroupOf(const Answer& search) {
        return search.Data().at("GroupGameSession").at("GroupGameId").get<std::string>();
    }
    static Answer Report(const Ids& ids, const std::string& groupId, double score, bool ended) {
        return Post(kGamesMetadataService, "UpdateSession",
                    nlohmann::json{{"ComputerScore", 0},
                                   {"GroupGameId", groupId},
                                   {"IsIPhone", false},
                                   {"IsNativeMobile", true},
                                   {"IsWeb", false},
                                   {"IsWebMobile", false},
                                   {"UserId", ids.userId},
                                   {"UserScore", score},
                                   {"UserSessionEnded", ended}}
                        .dump(),
                    ids);
    }
    static Answer Abandon(const Ids& ids, const std::string& groupId) {
        return Post(kGamesMetadataService, "AbandonGame",
                    nlohmann::json{{"GroupGameId", groupId},
                                   {"IsIPhone", false},
                                   {"IsNativeMobile", true},
                                   {"IsWeb", false},
                                   {"IsWebMobile", false},
                                   {"UserId", ids.userId}}
                        .dump(),
                    ids);
    }
    static Answer Unregister(const Ids& ids, const std::string& groupId) {
        return Call(kGamesService, "UnregisterFromGroupGame", {{"GroupGameId", groupId}, {"UserId", ids.userId}}, ids);
    }
    static Answer GameHistory(const Ids& ids) {
        return Call(kGamesMetadataService, "GetGamesSessionsHistory",
                    {{"PageSize", 10}, {"StartIndex", 0}, {"UserId", ids.userId}}, ids);
    }
    // Two players who sit down at a Ravenshot table of 1.00 and so start it.
    static std::pair<std::string, std::pair<Ids, Ids>> StartDuel() {
        const Ids first = NewPlayer("duel", "5.00");
        const Ids second = NewPlayer("duel", "5.00");
        Search(first, kRavenshot, 1.0, 2);
        const Answer started = Search(second, kRavenshot, 1.0, 2);
        EXPECT_EQ(started.Data()["GroupGameSession"]["State"], 2) << started.body;
        return {GroupOf(started), {first, second}};
    }
};

TEST_F(GroupGamesTest, AFullTablePlaysAndTheHighestScoreTakesThePrize) {
    const Ids ana = NewPlayer("ana", "10.00");
    const Ids ben = NewPlayer("ben", "10.00");
    const Ids cem = NewPlayer("cem", "10.00");

    const Answer first = Search(ana, kBrixel, 1.0, 3);
    ASSERT_EQ(first.Code(), 1) << first.body;
    EXPECT_EQ(first.Data()["Done"], true);
    EXPECT_EQ(first.Data()["GroupGameSession"]["State"], 1);
    EXPECT_TRUE(first.Data()["GroupGameSession"]["RoomName"].is_null());
    // The balances after the charge close the reply (a group's "MoneyStatus" comes before them).
    EXPECT_EQ(RawMember(first.body.substr(first.body.rfind("\"MoneyStatus\":{")), "MoneyStatus"),
              Money("9.00", "1.00"));
    const std::string groupId = GroupOf(first);
    // The lobby searches again after some replies; that keeps the seat and charges nothing more.
    EXPECT_EQ(GroupOf(Search(ana, kBrixel, 1.0, 3)), groupId);
    EXPECT_EQ(GroupOf(Search(ben, kBrixel, 1.0, 3)), groupId);
    const Answer last = Search(cem, kBrixel, 1.0, 3);
    ASSERT_EQ(GroupOf(last), groupId);
    for (const Ids& ids : {ana, ben, cem}) {
        EXPECT_EQ(Balance(ids), Money("9.00", "1.00"));
    }

    const Answer polled = SessionData(ben);
    const auto& group = polled.Data()["GroupGameSession"];
    EXPECT_EQ(group["State"], 2);
    EXPECT_EQ(group["GroupGameId"], groupId);
    EXPECT_EQ(group["GameId"], kBrixel);
    EXPECT_EQ(group["ServerAddress"], "127.0.0.1:45678");
    EXPECT_EQ(RawMember(polled.body, "Prize"), "2.70");
    EXPECT_EQ(RawMember(polled.body, "BuyIn"), "1.00");
    ASSERT_EQ(group["Sessions"].size(), 3u);
    const std::string room = group["RoomName"];
    EXPECT_FALSE(room.empty());
    std::vector<std::string> order;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& session = group["Sessions"][i];
        EXPECT_EQ(session["Index"], i);
        EXPECT_EQ(session["CurrentUser"], session["UserId"] == ben.userId);
        EXPECT_EQ(session["Country"], "DE");
        order.push_back(session["UserId"]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{ana.userId, ben.userId, cem.userId}));
    for (const Ids& ids : {ana, cem}) {
        const auto other = SessionData(ids).Data()["GroupGameSession"];
        EXPECT_EQ(other["RoomName"], room);
        EXPECT_EQ(other["GroupGameInstructions"], group["GroupGameInstructions"]);
    }

    const Answer early = Report(ana, groupId, 120, true);
    EXPECT_EQ(early.json["ServerCode"], 1) << early.body;
    EXPECT_EQ(early.json["Done"], true);
    EXPECT_EQ(early.json["GameEnded"], false);
    EXPECT_EQ(Report(ben, groupId, 250, false).json["GameEnded"], false);
    EXPECT_EQ(Report(ben, groupId, 300, true).json["GameEnded"], false);
    // A finished player's score stands.
    EXPECT_EQ(Report(ana, groupId, 999, true).json["AllUsersScores"][0], 120);
    const Answer final = Report(cem, groupId, 50, true);
    EXPECT_EQ(final.json["GameEnded"], true) << final.body;
    EXPECT_EQ(final.json["GameCanceled"], false);
    EXPECT_EQ(final.json["AllUsersScores"], nlohmann::json({120, 300, 50}));
    EXPECT_EQ(final.json["AllUsersWinningStatuses"], nlohmann::json({1, 2, 1}));

    EXPECT_EQ(Balance(ana), Money("9.00"));
    EXPECT_EQ(Balance(ben), Money("11.70"));
    EXPECT_EQ(Balance(cem), Money("9.00"));
    EXPECT_TRUE(SessionData(ben).Data()["GroupGameSession"].is_null());

    struct Row {
        const Ids& who;
        int status;
        double profit;
        const char* after;
    };
    for (const Row& row : {Row{ana, 1, -1, "9.00"}, Row{ben, 2, 1.7, "11.70"}, Row{cem, 1, -1, "9.00"}}) {
        const Answer history = GameHistory(row.who);
        ASSERT_EQ(history.Code(), 1) << history.body;
        EXPECT_EQ(history.Data()["TotalNumOfRecords"], 1);
        const auto& item = history.Data()["GameSessionHistoryItems"][0];
        EXPECT_EQ(item["GameName"], "Brixel");
        EXPECT_EQ(item["WinningStatus"], row.status);
        EXPECT_EQ(item["BuyIn"], 1);
        EXPECT_DOUBLE_EQ(item["TablePrize"].get<double>(), 2.7);
        EXPECT_DOUBLE_EQ(item["UserProfit"].get<double>(), row.profit);
        EXPECT_EQ(item["RoomSize"], 3);
        EXPECT_EQ(item["AccountStateAfter"], row.after);
        EXPECT_EQ(item["GroupGameSessionMessage"]["GroupGameId"], groupId);
        EXPECT_EQ(item["GroupGameSessionMessage"]["Ended"], true);
    }

    const Answer fourth = Search(ana, kBrixel, 1.0, 3);
    ASSERT_EQ(fourth.Code(), 1) << fourth.body;
    EXPECT_NE(GroupOf(fourth), groupId);
    EXPECT_EQ(fourth.Data()["GroupGameSession"]["State"], 1);
    EXPECT_EQ(fourth.Data()["GroupGameSession"]["Sessions"].size(), 1u);
}

TEST_F(GroupGamesTest, UnregisteringBeforeTheStartRefundsTheBuyInExactly) {
    const Ids dora = NewPlayer("dora", "2.50");
    const Answer seated = Search(dora, kBrixel, 1.0, 2);
    ASSERT_EQ(seated.Code(), 1);
    EXPECT_EQ(Balance(dora), Money("1.50", "1.00"));

    const Answer left = Unregister(dora, GroupOf(seated));
    ASSERT_EQ(left.Code(), 1) << left.body;
    EXPECT_EQ(left.Data()["Done"], true);
    EXPECT_EQ(Balance(dora), Money("2.50"));
    EXPECT_EQ(Unregister(dora, GroupOf(seated)).Code(), 505);
    EXPECT_EQ(Balance(dora), Money("2.50"));

    const auto [groupId, players] = StartDuel();
    const Answer late = Unregister(players.first, groupId);
    EXPECT_EQ(late.Code(), 504);
    EXPECT_EQ(late.Data()["Done"], false);
    EXPECT_EQ(Balance(players.first), Money("4.00", "1.00"));
}

TEST_F(GroupGamesTest, RefusedSearchesTakeNoMoney) {
    const Ids eli = NewPlayer("eli", "3.00");
    const Ids broke = NewPlayer("broke", "0.99");
    ASSERT_EQ(Search(eli, kBrixel, 1.0, 4).Code(), 1);
    struct Case {
        const char* what;
        Answer reply;
        int code;
    };
    const std::vector<Case> cases = {
        {"not enough money", Search(broke, kBrixel, 1.0, 2), 424},
        {"unknown game", Search(broke, "no-such-game", 1.0, 2), 301},
        {"no such table", Search(broke, kBrixel, 2.0, 2), 4},
        {"fraction of a cent", Search(broke, kBrixel, 0.005, 2), 4},
        {"play money", Search(broke, kBrixel, 1.0, 2, 1), 4},
        {"seated at another table", Search(eli, kBrixel, 1.0, 2), 503},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reply.Code(), c.code) << c.reply.body;
        EXPECT_FALSE(c.reply.Message().empty());
    }
    EXPECT_EQ(Balance(broke), Money("0.99"));
    EXPECT_EQ(Balance(eli), Money("2.00", "1.00"));
}

TEST_F(GroupGamesTest, ATieSharesThePrizeAndAnAbandonLoses) {
    const Ids players[] = {NewPlayer("tie", "5.00"), NewPlayer("tie", "5.00"), NewPlayer("tie", "5.00")};
    std::string groupId;
    for (const Ids& ids : players) {
        groupId = GroupOf(Search(ids, kBrixel, 5.0, 3));
    }
    EXPECT_EQ(Report(players[2], groupId, 400, false).json["ServerCode"], 1);
    const Answer abandoned = Abandon(players[2], groupId);
    EXPECT_EQ(abandoned.json, nlohmann::json({{"Done", true}, {"ServerCode", 1}})) << abandoned.body;
    EXPECT_EQ(Abandon(players[2], groupId).json["Done"], false);
    Report(players[0], groupId, 100, true);
    const Answer final = Report(players[1], groupId, 100, true);
    EXPECT_EQ(final.json["GameEnded"], true);
    EXPECT_EQ(final.json["AllUsersWinningStatuses"], nlohmann::json({3, 3, 1}));
    EXPECT_EQ(Balance(players[0]), Money("6.75"));
    EXPECT_EQ(Balance(players[1]), Money("6.75"));
    EXPECT_EQ(Balance(players[2]), Money("0.00"));
    EXPECT_EQ(GameHistory(players[2]).Data()["GameSessionHistoryItems"][0]["WinningStatus"], 1);
}

TEST_F(GroupGamesTest, TheTimeLimitEndsAGameThatIsNotReportedToTheEnd) {
    const auto [groupId, players] = StartDuel();
    EXPECT_EQ(Report(players.first, groupId, 10, false).json["GameEnded"], false);
    // Ravenshot allows 60 s to start and 300 s to play.
    Advance(std::chrono::seconds(359));
    EXPECT_EQ(SessionData(players.first).Data()["GroupGameSession"]["GroupGameId"], groupId);
    Advance(std::chrono::seconds(2));
    EXPECT_TRUE(SessionData(players.first).Data()["GroupGameSession"].is_null());
    EXPECT_EQ(Balance(players.first), Money("5.80"));
    EXPECT_EQ(Balance(players.second), Money("4.00"));
    const Answer late = Report(players.second, groupId, 500, true);
    EXPECT_EQ(late.json["GameEnded"], true);
    EXPECT_EQ(late.json["AllUsersScores"], nlohmann::json({10, 0}));
    EXPECT_EQ(late.json["AllUsersWinningStatuses"], nlohmann::json({2, 1}));
}

TEST_F(GroupGamesTest, AGameNobodyPlayedIsCancelledAndRefunded) {
    const auto [groupId, players] = StartDuel();
    Advance(std::chrono::seconds(400));
    const Answer report = Report(players.first, groupId, 10, true);
    EXPECT_EQ(report.json["GameEnded"], true);
    EXPECT_EQ(report.json["GameCanceled"], true);
    EXPECT_EQ(Balance(players.first), Money("5.00"));
    EXPECT_EQ(Balance(players.second), Money("5.00"));
    EXPECT_EQ(GameHistory(players.second).Data()["GameSessionHistoryItems"][0]["WinningStatus"], 4);
}

TEST_F(GroupGamesTest, ANewLoginEndsWhatAnEarlierOneLeft) {
    const Ids waiting = NewPlayer("waiting", "3.00");
    Search(waiting, kBrixel, 1.0, 4);
    const auto [groupId, players] = StartDuel();
    Report(players.second, groupId, 5, false);
    for (const Ids& ids : {waiting, players.first}) {
        const Answer killed =
            Call(kGamesMetadataService, "KillGamesSessions", {{"ClientIp", "127.0.0.1"}, {"Id", ids.userId}}, ids);
        EXPECT_EQ(killed.Code(), 1) << killed.body;
        EXPECT_EQ(killed.Data(), true);
    }
    EXPECT_EQ(Balance(waiting), Money("3.00"));
    EXPECT_EQ(Balance(players.first), Money("4.00", "1.00"));
    // The one who stayed plays on and wins when done.
    EXPECT_EQ(Report(players.second, groupId, 5, true).json["AllUsersWinningStatuses"], nlohmann::json({1, 2}));
    EXPECT_EQ(Balance(players.first), Money("4.00"));
    EXPECT_EQ(Balance(players.second), Money("5.80"));
}

TEST_F(GroupGamesTest, PracticeGamesSeatTheComputerWhereTheGameNeedsOneAndMoveNoMoney) {
    const Ids ids = NewPlayer("practice", "1.00");
    struct Case {
        std::string gameId;
        std::size_t sessions;
        std::size_t instructions;
    };
    for (const Case& c : {Case{kKordax, 2, 3}, Case{kBrixel, 1, 2}}) {
        SCOPED_TRACE(c.gameId);
        const Answer reply =
            Call(kGamesMetadataService, "GetDemoGameMetadata", {{"GameId", c.gameId}, {"UserId", ids.userId}}, ids);
        ASSERT_EQ(reply.Code(), 1) << reply.body;
        const auto& demo = reply.Data();
        EXPECT_EQ(demo["VsComp"], true);
        EXPECT_EQ(demo["ServerAddress"], "127.0.0.1:45678");
        EXPECT_FALSE(demo["RoomName"].get<std::string>().empty());
        EXPECT_EQ(demo["GameInstructions"].size(), c.instructions);
        ASSERT_EQ(demo["UsersSessions"].size(), c.sessions);
        EXPECT_EQ(demo["UsersSessions"][0]["UserId"], ids.userId);
        EXPECT_EQ(demo["UsersSessions"][0]["CurrentUser"], true);
        if (c.sessions == 2) {
            EXPECT_EQ(demo["UsersSessions"][1]["IsComp"], true);
            EXPECT_EQ(demo["UsersSessions"][1]["Index"], 1);
        }
    }
    EXPECT_EQ(
        Call(kGamesMetadataService, "GetDemoGameMetadata", {{"GameId", "nope"}, {"UserId", ids.userId}}, ids).Code(),
        301);
    EXPECT_EQ(Balance(ids), Money("1.00"));
    EXPECT_EQ(GameHistory(ids).Data()["TotalNumOfRecords"], 0);
}

TEST_F(GroupGamesTest, ScoreReportsForOtherGroupsOrInBadShapeAreRefused) {
    const auto [groupId, players] = StartDuel();
    const Ids outsider = NewPlayer("outsider");
    struct Case {
        const char* what;
        Answer reply;
        int code;
    };
    const std::vector<Case> cases = {
        {"not a player of the group", Report(outsider, groupId, 1, true), 505},
        {"no such group", Report(players.first, "no-such-group", 1, true), 505},
        {"missing members",
         Post(kGamesMetadataService, "UpdateSession",
              nlohmann::json{{"GroupGameId", groupId}, {"UserId", players.first.userId}}.dump(), players.first),
         4},
        {"score as text",
         Post(kGamesMetadataService, "UpdateSession",
              nlohmann::json{{"GroupGameId", groupId},
                             {"UserId", players.first.userId},
                             {"UserScore", "10"},
                             {"UserSessionEnded", true}}
                  .dump(),
              players.first),
         4},
        {"not JSON", Post(kGamesMetadataService, "UpdateSession", "<html>", players.first), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reply.status, 200);
        EXPECT_EQ(c.reply.json["ServerCode"], c.code) << c.reply.body;
        EXPECT_EQ(c.reply.json["Done"], false);
        EXPECT_TRUE(c.reply.json.contains("GameCanceled"));
    }
    EXPECT_EQ(Report(players.first, groupId, 0, false).json["AllUsersScores"], nlohmann::json({0, 0}));
}

TEST_F(GroupGamesTest, AHistoryPageCarriesNoMorePicturesThanItsBoundWhateverThePlayersUploaded) {
    constexpr std::size_t kPicture = 256 * 1024;
    const Ids una = NewPlayer("una", "10.00");
    const Ids vic = NewPlayer("vic", "10.00");
    for (const Ids& ids : {una, vic}) {
        const Answer updated = Call(
            sandbox::kAccountsService, "UpdateUserImage",
            {{"OldPassword", "secret-1"}, {"Picture", std::vector<int>(kPicture, 255)}, {"UserId", ids.userId}}, ids);
        ASSERT_EQ(updated.Code(), 1) << updated.Message();
    }
    constexpr int kGames = 5;
    for (int i = 0; i < kGames; ++i) {
        Search(una, kRavenshot, 1.0, 2);
        const std::string groupId = GroupOf(Search(vic, kRavenshot, 1.0, 2));
        Report(una, groupId, 10, true);
        ASSERT_TRUE(Report(vic, groupId, 5, true).json["GameEnded"].get<bool>());
    }
    const Answer page = Call(kGamesMetadataService, "GetGamesSessionsHistory",
                             {{"PageSize", 100}, {"StartIndex", 0}, {"UserId", una.userId}}, una);
    ASSERT_EQ(page.Code(), 1) << page.Message();
    const auto& items = page.Data()["GameSessionHistoryItems"];
    ASSERT_EQ(items.size(), static_cast<std::size_t>(kGames));
    // 1 MiB of pictures: four of the ten, the newest games' first. Without the bound the page would
    // carry all ten, and a page of a hundred games two hundred.
    std::vector<int> picturesPerGame;
    for (const auto& item : items) {
        int pictures = 0;
        for (const auto& session : item["GroupGameSessionMessage"]["Sessions"]) {
            if (session["Picture"].is_array()) {
                EXPECT_EQ(session["Picture"].size(), kPicture);
                ++pictures;
            }
            EXPECT_EQ(session["UserName"].is_string(), true);
        }
        picturesPerGame.push_back(pictures);
    }
    EXPECT_EQ(picturesPerGame, std::vector<int>({2, 2, 0, 0, 0}));
    EXPECT_LT(page.body.size(), 4 * 1024 * 1024 + 64 * 1024);
    // The lobby's poll still shows both players' pictures of a running game.
    Search(una, kRavenshot, 1.0, 2);
    const Answer running = Search(vic, kRavenshot, 1.0, 2);
    for (const auto& session : running.Data()["GroupGameSession"]["Sessions"]) {
        EXPECT_EQ(session["Picture"].size(), kPicture);
    }
}

TEST_F(GroupGamesTest, TheHistoryPagesTheSettledGamesNewestFirst) {
    const Ids kim = NewPlayer("kim", "10.00");
    const Ids lou = NewPlayer("lou", "10.00");
    std::vector<std::string> groups;
    for (double score : {1.0, 2.0, 3.0}) {
        Search(kim, kRavenshot, 1.0, 2);
        groups.push_back(GroupOf(Search(lou, kRavenshot, 1.0, 2)));
        Report(kim, groups.back(), score, true);
        ASSERT_TRUE(Report(lou, groups.back(), 2.0, true).json["GameEnded"].get<bool>());
    }
    struct Case {
        int start;
        int size;
        std::vector<std::string> groups;
    };
    const std::vector<Case> cases = {
        {0, 2, {groups[2], groups[1]}},
        {2, 2, {groups[0]}},
        {4, 2, {}},
        {1, 10, {groups[1], groups[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const Answer page = Call(kGamesMetadataService, "GetGamesSessionsHistory",
                                 {{"PageSize", c.size}, {"StartIndex", c.start}, {"UserId", kim.userId}}, kim);
        ASSERT_EQ(page.Code(), 1) << page.body;
        EXPECT_EQ(page.Data()["TotalNumOfRecords"], 3);
        std::vector<std::string> seen;
        for (const auto& item : page.Data()["GameSessionHistoryItems"]) {
            seen.push_back(item["GroupGameSessionMessage"]["GroupGameId"]);
        }
        EXPECT_EQ(seen, c.groups);
    }
    // The newest game was kim's win, the one before a tie, the first a loss.
    const Answer history = GameHistory(kim);
    const auto& items = history.Data()["GameSessionHistoryItems"];
    EXPECT_EQ(items[0]["WinningStatus"], 2);
    EXPECT_EQ(items[1]["WinningStatus"], 3);
    EXPECT_EQ(items[2]["WinningStatus"], 1);
    for (const auto& bad : {nlohmann::json{{"PageSize", 10}, {"StartIndex", -1}, {"UserId", kim.userId}},
                            nlohmann::json{{"PageSize", 0}, {"StartIndex", 0}, {"UserId", kim.userId}}}) {
        EXPECT_EQ(Call(kGamesMetadataService, "GetGamesSessionsHistory", bad, kim).Code(), 4);
    }
    // Another user's history is not to be had.
    EXPECT_EQ(Call(kGamesMetadataService, "GetGamesSessionsHistory",
                   {{"PageSize", 10}, {"StartIndex", 0}, {"UserId", kim.userId}}, lou)
                  .Code(),
              5);
}

TEST_F(GroupGamesTest, OnlyThePlayerOfAGameSessionMarksItsResultAsShown) {
    const auto [groupId, players] = StartDuel();
    const auto& [first, second] = players;
    Report(first, groupId, 10, true);
    Report(second, groupId, 5, true);
    // Each player's own session id, from the game as the history names it.
    auto sessionOf = [](const Ids& ids, const Ids& whose) {
        const Answer history = GameHistory(ids);
        for (const auto& session :
             history.Data()["GameSessionHistoryItems"][0]["GroupGameSessionMessage"]["Sessions"]) {
            if (session["UserId"] == whose.userId)
                return std::pair{session["Id"].get<std::string>(), session["WinningStatusMessageShowed"].get<bool>()};
        }
        return std::pair{std::string(), false};
    };
    const std::string firstSession = sessionOf(first, first).first;
    const std::string secondSession = sessionOf(first, second).first;
    ASSERT_FALSE(firstSession.empty());
    ASSERT_FALSE(sessionOf(first, first).second);

    auto mark = [](const Ids& ids, const std::string& sessionId) {
        return Call(kGamesMetadataService, "UpdateWinningMessageShowedFlag",
                    {{"ClientIp", "127.0.0.1"}, {"Id", sessionId}}, ids);
    };
    const Answer foreign = mark(first, secondSession);
    EXPECT_EQ(foreign.Code(), 4) << foreign.body;
    EXPECT_EQ(foreign.Data(), false);
    EXPECT_EQ(mark(first, "no-such-session").Code(), 4);
    EXPECT_FALSE(sessionOf(second, second).second) << "nobody but its player marks a session";

    const Answer own = mark(first, firstSession);
    ASSERT_EQ(own.Code(), 1) << own.body;
    EXPECT_EQ(own.Data(), true);
    EXPECT_TRUE(sessionOf(second, first).second);
    EXPECT_FALSE(sessionOf(first, second).second);
    EXPECT_EQ(mark(Ids{}, firstSession).Code(), 5);
}

}  // namespace
