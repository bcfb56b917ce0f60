/*
 * Opens the result window from a history row and checks its table: order, ranks, prizes, title,
 * markers and the number of rows. ShowGame wraps a group game in a history reply of one record,
 * reopens the history to fetch it and clicks the row. It starts from the history window, so Back
 * has to run before the next ShowGame. The last test needs neither menu nor peer and builds the
 * window and its config directly on a bare device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HistoryRoad.h"
#include "client/ui/history/GameEndShowConfig.h"
#include "client/ui/history/GameEndWindow.h"
#include "client/ui/history/TableItem.h"
#include "engine/Log.h"

namespace {

using historytest::Player;

const std::string kTable = "GameEndWindow/Table/TableRoot/";

class GameEndWindowTest : public historytest::HistoryRoad {
public:
    // The result window with this group game, as a history row opens it.
    void ShowGame(const nlohmann::json& group) {
        // The braces make an array of one record, which is why the group is then set through
        // items[0].
        nlohmann::json items = {historytest::Record(0)};
        items[0]["GroupGameSessionMessage"] = group;
        SetReply(historytest::Enveloped({{"GameSessionHistoryItems", items}, {"TotalNumOfRecords", 1}}));
        // Reopening is what sends the request, so the reply has to be in place before it.
        Reopen();
        Click(historytest::kRows + "Row0");
        ASSERT_TRUE(Showing<GameEndWindow>());
    }
    std::string Cell(int row, const char* cell) { return Read(kTable + "Row" + std::to_string(row) + "/" + cell); }
    std::size_t Rows() { return Window<GameEndWindow>().TableItems().size(); }
    void Back() {
        Click("GameEndWindow/ExitButton");
        ASSERT_TRUE(Showing<GameStatisticWindow>());
    }
};

// Score decides the order, status decides prize and title. Status 2 takes the whole prize, status
// 3 shares it among the tied players, the others get 0: 1.80 between two gives 0.90 each, 10 among
// four gives 2.5. The title follows the player flagged as the user and is empty when nobody is
// flagged or that player's status is 0.
TEST_F(GameEndWindowTest, TheTableRanksByScoreAndSharesThePrizeByResult) {
    struct Case {
        const char* what;
        nlohmann::json group;
        const char* title;
        // rank, name, score, prize of each row, top first
        std::vector<std::vector<std::string>> rows;
    };
    // Equal scores share a rank, so both players with 95 are ranked 1. In the case of players who
    // never played, -10 and -10.5 read "Auto Loss" while -11 is printed as a number, and "me" wins
    // 1.80 from second place because the prize does not look at the rank. Several cases list the
    // players out of score order, so the sorting is really exercised.
    const std::vector<Case> cases = {
        {"a loss",
         historytest::Group({Player("me", 80, 1, true), Player("ann", 120, 2, false)}),
         "You lose",
         {{"1", "ann", "120", "1.80"}, {"2", "me", "80", "0"}}},
        {"a draw",
         historytest::Group({Player("me", 95, 3, true), Player("ann", 95, 3, false)}),
         "Draw",
         {{"1", "me", "95", "0.90"}, {"1", "ann", "95", "0.90"}}},
        {"four tied over 10",
         historytest::Group(
             {Player("a", 5, 3, false), Player("b", 5, 3, true), Player("c", 5, 3, false), Player("d", 5, 3, false)},
             "10"),
         "Draw",
         {{"1", "a", "5", "2.5"}, {"1", "b", "5", "2.5"}, {"1", "c", "5", "2.5"}, {"1", "d", "5", "2.5"}}},
        {"players who never played",
         historytest::Group({Player("me", -10.5, 2, true), Player("ann", -10, 1, false), Player("bo", -11, 1, false)}),
         "You won",
         {{"1", "ann", "Auto Loss", "0"}, {"2", "me", "Auto Loss", "1.80"}, {"3", "bo", "-11", "0"}}},
        {"a status of none",
         historytest::Group({Player("me", 3, 0, true), Player("ann", 7, 0, false)}),
         "",
         {{"1", "ann", "7", "0"}, {"2", "me", "3", "0"}}},
        {"nobody flagged as the user",
         historytest::Group({Player("ann", 7, 2, false), Player("bo", 3, 1, false)}),
         "",
         {{"1", "ann", "7", "1.80"}, {"2", "bo", "3", "0"}}},
    };
    LogInAndOpen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowGame(c.group);
        EXPECT_EQ(Read("GameEndWindow/GameState"), c.title);
        // Fatal, since the loop reads cells of every expected row and would otherwise look for
        // rows that do not exist.
        ASSERT_EQ(Rows(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const int row = static_cast<int>(i);
            EXPECT_EQ((std::vector<std::string>{Cell(row, "Rank"), Cell(row, "UserName"), Cell(row, "Score"),
                                                Cell(row, "Prize")}),
                      c.rows[i]);
            // Player sets Ended to true, and none of these cases changes it.
            EXPECT_EQ(Cell(row, "GameEnd"), "Yes");
        }
        Back();
    }
}

TEST_F(GameEndWindowTest, ASmallerTableAfterALargerOneShowsOnlyItsRows) {
    LogInAndOpen();
    ShowGame(historytest::Group(
        {Player("a", 4, 2, true), Player("b", 3, 1, false), Player("c", 2, 1, false), Player("d", 1, 1, false)}));
    ASSERT_EQ(Rows(), 4u);
    Back();
    ShowGame(historytest::Group({Player("x", 1, 1, true), Player("y", 2, 2, false)}));
    EXPECT_EQ(Rows(), 2u);
    // Searches the whole device, so it also finds items the window no longer lists: two means the
    // surplus rows are gone, not merely dropped from the list.
    EXPECT_EQ(client->device.FindObjectsOfType<TableItem>(true).size(), 2u);
    EXPECT_EQ(Cell(0, "UserName"), "y");
    EXPECT_EQ(Cell(1, "UserName"), "x");
}

TEST_F(GameEndWindowTest, TheUsersRowIsMarkedAndMissingPicturesAndFlagsLeaveTheirPlaceEmpty) {
    nlohmann::json me = Player("me", 9, 2, true, "DE");
    // An empty Picture here and no Picture field for the other two must give the same result, a
    // row without an icon.
    me["Picture"] = nlohmann::json::array();
    // An unknown country code here and a missing Country for "bo" both leave the flag out.
    nlohmann::json ann = Player("ann", 1, 1, false, "ZZ");
    nlohmann::json bo = Player("bo", 0, 1, false);
    bo.erase("Country");
    bo["Ended"] = false;
    LogInAndOpen();
    ShowGame(historytest::Group({me, ann, bo}));
    ASSERT_EQ(Rows(), 3u);
    struct Expected {
        bool marker;
        bool flag;
        const char* ended;
    };
    // In table order, which is score order: "me" with 9, "ann" with 1, "bo" with 0.
    const std::vector<Expected> expected = {{true, true, "Yes"}, {false, false, "Yes"}, {false, false, "No"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string row = kTable + "Row" + std::to_string(i) + "/";
        EXPECT_EQ(driver->IsShown(row + "CurrentUser"), expected[i].marker);
        EXPECT_EQ(driver->IsShown(row + "Flag"), expected[i].flag);
        EXPECT_FALSE(driver->IsShown(row + "Icon"));
        EXPECT_EQ(Cell(static_cast<int>(i), "GameEnd"), expected[i].ended);
    }
    EXPECT_EQ(Read("GameEndWindow/GameName"), "") << "G-0 is no game of the catalogue";
}

TEST(GameEndWindowRules, WithoutARequestTheTableStaysAndTheErrorIsLogged) {
    engine::Device device;
    engine::Device::Scope scope(device);
    auto& window = device.CreateObject("GameEndWindow")->AddComponent<GameEndWindow>();
    window.InitTable(nullptr);
    ASSERT_FALSE(device.Log().Entries().empty());
    EXPECT_EQ(device.Log().Entries().back().text, "showConfig in show GameEndWindow is NULL!!!");

    GroupGameSessionMessage game;
    GroupGameUserSessionMessage first;
    first.CurrentUser = true;
    first.UserName = "first";
    // A copy of first, so it is flagged as the current user too.
    GroupGameUserSessionMessage second = first;
    second.UserName = "second";
    // The config has to skip the unflagged session and then settle on the first of the two flagged
    // ones.
    game.Sessions = std::vector{GroupGameUserSessionMessage{}, first, second};
    GameEndShowConfig config(ShowType::Replace, game);
    ASSERT_TRUE(config.UserSession);
    EXPECT_EQ(config.UserSession->UserName, "first");
    // Without sessions there is no user session, so it must be tested before it is dereferenced.
    EXPECT_FALSE(GameEndShowConfig(ShowType::Replace, GroupGameSessionMessage{}).UserSession);
}

}  // namespace
