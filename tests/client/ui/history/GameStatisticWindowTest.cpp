/*
 * Walks the history window through the menu against the local peer and checks paging, row reuse,
 * row contents, the balance and scrolling. A test sets what the peer answers, opens the window or
 * presses a pager button, then compares both ends: the requests and start indexes the peer saw,
 * and the texts, buttons and rows on screen. The answer has to be set before the request it is
 * meant for. A page holds ten records, so a history of 25 has pages starting at 0, 10 and 20.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HistoryRoad.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/history/GameEndWindow.h"
#include "client/ui/history/GameStatisticItem.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/DeviceWebClient.h"

namespace {

using historytest::HistoryRoad;
using historytest::kPager;
using historytest::kRows;
using historytest::kWindow;

using GameStatisticWindowTest = HistoryRoad;

// In the order first, previous, next, last, as Buttons() returns them. Expected when there is no
// other page to go to and while a page loads.
const std::vector<bool> kAllOff{false, false, false, false};

TEST_F(GameStatisticWindowTest, ThePagerCountsThePagesOfTheWholeHistory) {
    struct Case {
        int total;
        const char* text;
        std::vector<bool> buttons;
        std::size_t rows;
    };
    // The page count is the total divided by ten, rounded up: 25 gives 3, 10 gives 1. An empty
    // history has 0 pages, yet the current page is still written as 1, hence "1/0".
    const std::vector<Case> cases = {
        {25, "1/3", {false, false, true, true}, 10},
        {10, "1/1", kAllOff, 10},
        {0, "1/0", kAllOff, 0},
    };
    LogInAndOpen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        SetTotal(c.total);
        // The counter runs on through the cases, so each case measures its own increase.
        const int before = *requests;
        Reopen();
        EXPECT_EQ(*requests, before + 1) << "one request per show";
        EXPECT_EQ(Starts().back(), 0);
        EXPECT_EQ(Read(kPager + "PageNumber"), c.text);
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
    }
}

TEST_F(GameStatisticWindowTest, EachPageMoveAsksForOnePageAndReusesTheRows) {
    SetTotal(25);
    LogInAndOpen();
    // Kept to compare the identity of the rows after the moves, not just their contents.
    const std::vector<engine::Ref<GameStatisticItem>> firstRows = History().Items();
    ASSERT_EQ(firstRows.size(), 10u);

    struct Move {
        const char* button;
        int start;
        const char* text;
        std::vector<bool> buttons;
        std::size_t rows;
    };
    // The order matters, as each move starts from the page the previous one reached. Next adds ten
    // to the start, Last goes to (3 - 1) * 10 = 20 and Prev from there to 10. The third page holds
    // the remaining five of the 25 records.
    const std::vector<Move> moves = {
        {"NextPage", 10, "2/3", {true, true, true, true}, 10},   {"NextPage", 20, "3/3", {true, true, false, false}, 5},
        {"FirstPage", 0, "1/3", {false, false, true, true}, 10}, {"LastPage", 20, "3/3", {true, true, false, false}, 5},
        {"PrevPage", 10, "2/3", {true, true, true, true}, 10},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(std::string(move.button) + " to " + move.text);
        const int before = *requests;
        Click(kPager + move.button);
        EXPECT_EQ(*requests, before + 1);
        EXPECT_EQ(Starts().back(), move.start);
        EXPECT_EQ(Read(kPager + "PageNumber"), move.text);
        EXPECT_EQ(Buttons(), move.buttons);
        ASSERT_EQ(Rows(), move.rows);
        // The rows are the records of this page, in order.
        EXPECT_EQ(Read(kRows + "Row0/Date"), historytest::Record(move.start)["DateTime"]);
        // Row numbers restart on each page while record numbers go on: with start 20 and 5 rows,
        // Row4 must show record 24.
        const std::string last = "Row" + std::to_string(move.rows - 1) + "/Date";
        EXPECT_EQ(Read(kRows + last), historytest::Record(move.start + static_cast<int>(move.rows) - 1)["DateTime"]);
    }
    // The rows that stayed are the first ones made: shrinking took rows from the end only.
    for (std::size_t i = 0; i < History().Items().size(); ++i) {
        // The shortest page had five rows, so rows 0 to 4 were never removed and must be the
        // original objects. Later rows were made again when the page grew and are not held to the
        // originals.
        EXPECT_EQ(History().Items()[i].Get(), i < 5 ? firstRows[i].Get() : History().Items()[i].Get());
    }
}

TEST_F(GameStatisticWindowTest, APageOfThreeAfterTenKeepsThreeRowsAndTenAgainMakesSevenNew) {
    LogInAndOpen();
    struct Step {
        int total;
        std::size_t rows;
    };
    std::vector<GameStatisticItem*> seen;
    for (const Step& step : {Step{10, 10}, Step{3, 3}, Step{10, 10}}) {
        SetTotal(step.total);
        Reopen();
        ASSERT_EQ(Rows(), step.rows);
        // Counts the items on the whole device, so a row dropped from the list but left alive
        // would show up here.
        EXPECT_EQ(client->device.FindObjectsOfType<GameStatisticItem>(true).size(), step.rows);
        std::vector<GameStatisticItem*> now;
        for (const auto& row : History().Items()) now.push_back(row.Get());
        if (!seen.empty()) {
            // Compares with the step before. Three is the smallest page, so rows 0 to 2 have to
            // survive both the shrinking and the growing; the first pass has nothing to compare
            // with.
            for (std::size_t i = 0; i < std::min<std::size_t>(3, now.size()); ++i) EXPECT_EQ(now[i], seen[i]);
        }
        // These pointers are compared but never dereferenced, since the rows behind some of them
        // are gone after the next step.
        seen = now;
        EXPECT_EQ(Read(kRows + "Row" + std::to_string(step.rows - 1) + "/Date"),
                  historytest::Record(static_cast<int>(step.rows) - 1)["DateTime"]);
    }
}

TEST_F(GameStatisticWindowTest, ARowShowsItsRecordAsReceivedAndItsStatusByNameAndColour) {
    struct Case {
        int status;
        const char* text;
        engine::Color colour;
    };
    // Shared by the statuses other than 1, 2 and 3. A status without a name, such as 7, shows its
    // number as text.
    const engine::Color other{0.1098039f, 0.02352941f, 0.2078432f, 1.0f};
    const std::vector<Case> cases = {
        {1, "Lose", {1.0f, 0.0588f, 0.4862745f, 1.0f}},
        {2, "Win", {0.2862745f, 0.7137255f, 0.4588236f, 1.0f}},
        {3, "Tie", {0.3882353f, 0.2745098f, 0.5019608f, 1.0f}},
        {0, "None", other},
        {4, "Canceled", other},
        {7, "7", other},
    };
    nlohmann::json items = nlohmann::json::array();
    for (std::size_t i = 0; i < cases.size(); ++i)
        items.push_back(historytest::Record(static_cast<int>(i), cases[i].status));
    // Profit is sent as a number and the balance as a string, so the balance has to arrive with
    // its trailing zero, "10.80".
    items[0]["UserProfit"] = 0.8;
    items[0]["AccountStateAfter"] = "10.80";
    SetReply(historytest::Enveloped({{"GameSessionHistoryItems", items}, {"TotalNumOfRecords", 6}}));
    LogInAndOpen();
    ASSERT_EQ(Rows(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].text);
        const std::string row = kRows + "Row" + std::to_string(i) + "/";
        EXPECT_EQ(Read(row + "WinState"), cases[i].text);
        EXPECT_EQ(ColourOf(row + "WinStateBackground"), cases[i].colour);
        EXPECT_EQ(ColourOf(row + "WinStateCircle"), cases[i].colour);
    }
    const std::string row = kRows + "Row0/";
    EXPECT_EQ(Read(row + "GameName"), "Brixel");
    EXPECT_EQ(Read(row + "Date"), "2026-12-29 10:10");
    EXPECT_EQ(Read(row + "BuyIn"), "1");
    EXPECT_EQ(Read(row + "Prize"), "1.8");
    EXPECT_EQ(Read(row + "Profit"), "0.8");
    EXPECT_EQ(Read(row + "RoomSize"), "2");
    EXPECT_EQ(Read(row + "NewBalance"), "10.80");
}

TEST_F(GameStatisticWindowTest, AReplyThatIsNoPageShowsTheEmptyPage) {
    struct Case {
        const char* what;
        sandbox::Reply reply;
    };
    // Success is ServerCode 1; with any other code used here, the page is ignored even if the
    // reply carries one. A total of 30 without records does not count either, so the pager reads
    // "1/0" and not "1/3".
    const std::vector<Case> cases = {
        {"a refusal", historytest::Enveloped(nullptr, 2)},
        {"a refusal that still carries a page",
         historytest::Enveloped({{"GameSessionHistoryItems", {historytest::Record(0)}}, {"TotalNumOfRecords", 1}}, 5)},
        {"no records", historytest::Enveloped({{"TotalNumOfRecords", 30}})},
        {"no data", historytest::Enveloped(nullptr)},
    };
    SetTotal(25);
    LogInAndOpen();
    // Starts from a full page, so the test sees that the old rows are removed.
    ASSERT_EQ(Rows(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetReply(c.reply);
        Click(kPager + "NextPage");
        EXPECT_EQ(Read(kPager + "PageNumber"), "1/0");
        EXPECT_EQ(Buttons(), kAllOff);
        EXPECT_EQ(Rows(), 0u);
        EXPECT_EQ(client->device.FindObjectsOfType<GameStatisticItem>(true).size(), 0u);
        EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
        // Back to a real page for the next case.
        SetTotal(25);
        // SetTotal has dropped the fixed reply, so this fetch brings a real page. It also turns
        // NextPage back on, which the next case has to click.
        Reopen();
        ASSERT_EQ(Rows(), 10u);
    }
}

TEST_F(GameStatisticWindowTest, WhileAPageLoadsItsButtonsAreOffAndAReplyAfterTheWindowClosedChangesNothing) {
    SetTotal(25);
    LogInAndOpen();
    historytest::Hold hold;
    HoldPages(&hold);
    // Makes the held reply recognisable: a page starting at 10 in a history of 3 has no records,
    // so applying it late would remove the ten rows on screen.
    SetTotal(3);
    driver->Click(kPager + "NextPage");
    engine::web::WebClient& web = engine::web::DeviceWebClient::Of(client->device);
    // Frames of length 0.0 keep the client running without letting game time pass. The count
    // bounds the wait if the request never reaches the peer.
    for (int i = 0; i < 2000 && !PageWaiting(); ++i) {
        web.Poll(5);
        client->Frame(0.0);
    }
    ASSERT_TRUE(PageWaiting());
    EXPECT_EQ(Buttons(), kAllOff);
    EXPECT_TRUE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
    EXPECT_TRUE(History().RequestInFlight());
    // The page number moves with the click, before the reply is in.
    EXPECT_EQ(Read(kPager + "PageNumber"), "2/3");

    // The loading popup keeps home and back away; a refused poll still closes the window.
    peer.OverridePolls([](const std::string&, int) {
        return std::optional<sandbox::Reply>(sandbox::Reply{200, R"({"Data":null,"ServerCode":5,"Message":"No"})"});
    });
    // Here time does pass, up to 400 * 0.05 = 20, so that a poll comes due and its refusal leads
    // to the login window.
    for (int i = 0; i < 400 && Windows().CurrentItem() != &Window<LoginWindow>(); ++i) {
        web.Poll(5);
        client->Frame(0.05);
    }
    // Checked before the hold opens: closing the window ends the request by itself, without
    // waiting for the reply.
    EXPECT_FALSE(History().RequestInFlight());
    // Releases the waiting reply only now that the window is closed; Settle then lets it arrive,
    // so the checks below see its effect, if it had one.
    hold.Open();
    HoldPages(nullptr);
    peer.OverridePolls(nullptr);
    Settle();
    EXPECT_TRUE(Showing<LoginWindow>());
    EXPECT_EQ(Rows(), 10u) << "the late page made no rows";
    EXPECT_EQ(Read(kPager + "PageNumber"), "2/3");
}

TEST_F(GameStatisticWindowTest, TheBalanceFollowsEveryPollAlsoBehindAnotherWindow) {
    SetTotal(1);
    LogInAndOpen();
    // The text goes into the body unquoted, as a JSON number, and the label must still keep its
    // scale: 7.50 stays "7.50".
    auto poll = [this](const char* available) {
        peer.OverridePolls([available](const std::string&, int) {
            return std::optional<sandbox::Reply>(
                sandbox::Reply{200, std::string(R"({"Data":{"RealMoneyStatus":{"Available":)") + available +
                                        R"(,"InPlay":0,"MoneyStatus":2}},"ServerCode":1,"Message":""})"});
        });
        // Long enough for a poll to be sent and answered before the label is read.
        client->Advance(5.5);
    };
    poll("7.50");
    EXPECT_EQ(Read(kWindow + "MoneyStatus"), "7.50");
    Click(kRows + "Row0");
    ASSERT_TRUE(Showing<GameEndWindow>());
    // The history window is no longer the one showing, yet its label has to follow this poll too.
    poll("12");
    EXPECT_EQ(Read(kWindow + "MoneyStatus"), "12");
}

TEST_F(GameStatisticWindowTest, ARowOpensItsGameAndTheResultWindowReturnsToTheFirstPage) {
    SetTotal(25);
    LogInAndOpen();
    Click(kPager + "NextPage");
    Click(kRows + "Row1");
    ASSERT_TRUE(Showing<GameEndWindow>());
    EXPECT_EQ(Read("GameEndWindow/GameState"), "You won");
    // The second page starts at record 10, so Row1 is record 11 and its winner is "me11".
    EXPECT_EQ(Read("GameEndWindow/Table/TableRoot/Row0/UserName"), "me11");
    const int before = *requests;
    Click("GameEndWindow/ExitButton");
    ASSERT_TRUE(Showing<GameStatisticWindow>());
    // Coming back fetches again from the start; the second page that was open before is not
    // restored.
    EXPECT_EQ(*requests, before + 1);
    EXPECT_EQ(Starts().back(), 0);
    EXPECT_EQ(Read(kPager + "PageNumber"), "1/3");
    driver->PressBack();
    EXPECT_TRUE(Showing<MainWindow>());
}

TEST_F(GameStatisticWindowTest, TheDownArrowScrollsOneRowAndANewPageStartsAtTheTop) {
    SetTotal(25);
    LogInAndOpen();
    engine::RectTransform& root = *History().RootItem;
    const float rowHeight =
        History().Items().front()->GetGameObject().GetTransformAs<engine::RectTransform>()->Size().y;
    EXPECT_FLOAT_EQ(root.LocalPosition().y, 0.0f);
    // Ten rows with nine gaps of 4 between them.
    EXPECT_FLOAT_EQ(root.Size().y, 10 * rowHeight + 9 * 4.0f) << "the column fits its rows";
    for (int step = 1; step <= 2; ++step) {
        Click(kWindow + "DownArrow");
        client->Advance(0.5, 0.05);
        // One click moves by the height of a row without the gap, so two clicks give exactly twice
        // the row height.
        EXPECT_FLOAT_EQ(root.LocalPosition().y, step * rowHeight);
    }
    // Pressed while the list is two rows down, so the 0 below shows that the new page reset the
    // scroll position.
    Click(kPager + "NextPage");
    client->Advance(0.5, 0.05);
    EXPECT_FLOAT_EQ(root.LocalPosition().y, 0.0f);
}

}  // namespace
