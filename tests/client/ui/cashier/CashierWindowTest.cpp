/*
 * The tests type into the cashier and withdrawal windows, press their buttons and read the labels
 * back, while the local peer answers the requests. Where a test needs a certain reply, it replaces
 * a poll or one money service method before logging in. A replacement that returns an empty
 * optional leaves the call to the peer's own handler, so real balances can change in the same
 * test. Balance labels follow the polls, which is why a changed amount is read only after
 * NextPoll.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "client/core/Globals.h"
#include "client/ui/cashier/CashierRoad.h"
#include "client/ui/cashier/TransactionHistoryWindow.h"
#include "engine/ui/InputField.h"

namespace {

using cashiertest::Answer;
using cashiertest::CashierRoad;
using cashiertest::Poll;

// Ends in a slash so that a field name, or a field name with "Status" after it, can be appended
// directly.
const std::string kForm = "WithdrawWindow/";
const std::string kSend = kForm + "WithdrawButton";

class CashierWindowTest : public CashierRoad {
public:
    // Leaves all four fields valid as long as the amount is. It retypes them, because the case
    // loop calls it again on a form that still holds the previous case's text.
    void FillValidForm(const std::string& amount) {
        Retype(kForm + "NameInput", "Pat Payee");
        Retype(kForm + "IdInput", "12345");
        Retype(kForm + "MailInput", "pat@example.com");
        Retype(kForm + "AmountInput", amount);
    }
};

TEST_F(CashierWindowTest, TheBalanceLinesFollowEachPoll) {
    // The two parts add up to 12.345 + 0.5 = 12.845. The total is shown in whole dollars as $13,
    // the available part with two decimals as $12.35, and the Money line keeps the figure as it
    // was sent.
    peer.OverridePolls([](const std::string&, int) { return std::optional(Poll("12.345", "0.5", false, "0")); });
    LogInWith();
    OpenCashier();
    NextPoll();
    EXPECT_EQ(Read("CashierWindow/Total"), "Total: $13");
    EXPECT_EQ(Read("CashierWindow/InPlay"), "In Play: $0.50");
    EXPECT_EQ(Read("CashierWindow/Available"), "Available: $12.35");
    EXPECT_EQ(Read("CashierWindow/Money"), "12.345");
    EXPECT_EQ(Read("CashierWindow/PlayerProfile/Name"), "cashierplayer");
    EXPECT_EQ(Read("CashierWindow/PlayerProfile/Mail"), "cashierplayer@example.com");
    EXPECT_FALSE(LoadingUp());
}

TEST_F(CashierWindowTest, EachFieldIsCheckedAsItChangesAndTheButtonWaitsForAllFour) {
    // The balance sets the upper limit for the amounts in the table below; the lower limit of
    // $10.00 comes with the cashier parameters.
    LogInWith("25.00");
    OpenWithdrawal();
    EXPECT_EQ(Read(kForm + "MinAllowed"), "$10.00");
    EXPECT_EQ(Read(kForm + "Available"), "$25.00");
    EXPECT_FALSE(Interactable(kSend));

    // One field at a time: the button stays off until the last one passes.
    Type(kForm + "NameInput", "Pat Payee");
    EXPECT_FALSE(Interactable(kSend));
    Type(kForm + "IdInput", "12345");
    EXPECT_FALSE(Interactable(kSend));
    Type(kForm + "MailInput", "pat@example.com");
    EXPECT_FALSE(Interactable(kSend));
    Type(kForm + "AmountInput", "10");
    EXPECT_TRUE(Interactable(kSend));

    struct Case {
        const char* field;
        const char* text;
        const char* status;
    };
    // The cases keep bare pointers into this string, so it has to outlive them and must not be
    // changed after they are built.
    const std::string minimum = "The minimum amount allowed for withdrawal is $10.00";
    // Both limits are inclusive: 10 and 25 pass, 9 and 26 do not. Amounts are whole numbers, so
    // "12.5" is invalid, while "-15" is a number and falls under the minimum. "99999999999" does
    // not fit in 32 bits and is told as invalid input, not as too much money. Blanks around an id
    // are ignored.
    const std::vector<Case> cases = {
        {"AmountInput", "9", minimum.c_str()},
        {"AmountInput", "10", ""},
        {"AmountInput", "25", ""},
        {"AmountInput", "26", "Sorry, you don't have so much!"},
        {"AmountInput", "12.5", "Invalid input"},
        {"AmountInput", "-15", minimum.c_str()},
        {"AmountInput", "", "Required"},
        {"AmountInput", "0", minimum.c_str()},
        {"AmountInput", "99999999999", "Invalid input"},
        {"IdInput", "", "Required"},
        {"IdInput", "12a", "Invalid input"},
        {"IdInput", " 42 ", ""},
        {"NameInput", "", "Required"},
        {"MailInput", "pat@", "Invalid email address"},
        {"MailInput", "PAT@Example.COM", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.text + "'");
        // Every case starts from a form that can be sent, so the button state afterwards depends
        // on the one field changed.
        FillValidForm("12");
        ASSERT_TRUE(Interactable(kSend));
        Retype(kForm + c.field, c.text);
        EXPECT_EQ(Read(kForm + c.field + "Status"), c.status);
        const bool passes = std::string(c.status).empty();
        EXPECT_EQ(ColourOf(kForm + c.field + "Status"),
                  passes ? engine::Color::White() : Tarnwick::Globals::ERROR_COLOR);
        EXPECT_EQ(Interactable(kSend), passes);
    }
}

TEST_F(CashierWindowTest, NothingIsSentBeforeTheCashierParametersArrive) {
    // The refusal leaves the client without the limits. The amount then gets no complaint, yet the
    // button stays off although all four fields are filled in properly.
    Count(sandbox::kMoneyService, "GetCashierParameters",
          [](const sandbox::Call&, const sandbox::Handler&) { return std::optional(Answer(4, nullptr, "Not now")); });
    // Without a handler of its own this only counts the calls.
    std::atomic<int>& sent = Count(sandbox::kMoneyService, "AddPendingWithdrawTransaction");
    LogInWith("25.00");
    OpenWithdrawal();
    FillValidForm("12");
    EXPECT_EQ(Read(kForm + "AmountInputStatus"), "");
    EXPECT_FALSE(Interactable(kSend));
    EXPECT_FALSE(LoadingUp());
    EXPECT_EQ(sent, 0);
}

TEST_F(CashierWindowTest, ARefusedRequestCanBeSentAgainAndAnAcceptedOneClearsTheAmount) {
    std::mutex lock;
    std::vector<std::string> amounts;
    Count(sandbox::kMoneyService, "AddPendingWithdrawTransaction",
          [&](const sandbox::Call& call, const sandbox::Handler&) {
              // The handler runs for a request to the peer and may be on another thread than the
              // test, so the list is guarded while it grows.
              std::lock_guard guard(lock);
              amounts.push_back(nlohmann::json::parse(call.body)["Data"]["Amount"]);
              // The first request has just made the size 1 and is refused. The second finds size 2
              // and goes through to the peer, which really books the withdrawal.
              return amounts.size() == 1 ? std::optional(Answer(790, nullptr, "Not enough money to withdraw"))
                                         : std::optional<sandbox::Reply>();
          });
    LogInWith("25.00");
    OpenWithdrawal();
    // The sign and the blanks are accepted in the field but not sent: both requests must carry
    // plain "12".
    FillValidForm(" +12 ");
    ASSERT_TRUE(Interactable(kSend));

    Click(kSend);
    EXPECT_FALSE(LoadingUp());
    ASSERT_TRUE(BoxUp());
    EXPECT_EQ(BoxTitle(), "Withdrawal Error");
    // The player sees a fixed text here, not the message the server sent with the refusal.
    EXPECT_EQ(BoxText(), "Error while sending a withdrawal request.\nPlease contact support.");
    CloseBox();
    EXPECT_TRUE(Showing<WithdrawWindow>());
    ASSERT_TRUE(Interactable(kSend));

    Click(kSend);
    EXPECT_FALSE(LoadingUp());
    ASSERT_TRUE(BoxUp());
    EXPECT_EQ(BoxTitle(), "Done");
    EXPECT_EQ(BoxText(), "Withdrawal request sent");
    CloseBox();
    EXPECT_TRUE(Showing<CashierWindow>());
    EXPECT_EQ(amounts, (std::vector<std::string>{"12", "12"}));
    // The peer has taken 12 off 25.00, and the label learns it only from the next poll. The
    // refused request took nothing, or 1.00 would be left.
    NextPoll();
    EXPECT_EQ(Read("CashierWindow/Available"), "Available: $13.00");

    // Back in the form the same payout cannot go out again by a second press.
    Click("CashierWindow/WithdrawButton");
    ASSERT_TRUE(Showing<WithdrawWindow>());
    EXPECT_EQ(driver->Get<engine::ui::InputField>(kForm + "AmountInput").GetText(), "");
    EXPECT_EQ(Read(kForm + "AmountInputStatus"), "Required");
    EXPECT_FALSE(Interactable(kSend));
}

TEST_F(CashierWindowTest, AFailedDepositHistoryStillListsTheWithdrawalsByTheirDates) {
    Count(sandbox::kMoneyService, "GetDepositTransactionsHistory", [](const sandbox::Call&, const sandbox::Handler&) {
        return std::optional(Answer(4, nullptr, "History is closed"));
    });
    Count(sandbox::kMoneyService, "GetWithdrawTransactionHistory", [](const sandbox::Call&, const sandbox::Handler&) {
        // The rows differ only in id and request date, so nothing but the date can explain their
        // order.
        auto row = [](const char* id, const nlohmann::json& requested) {
            return nlohmann::json{{"Id", id},
                                  {"DateTimeRequested", requested},
                                  {"Amount", "12.00"},
                                  {"Succeeded", false},
                                  {"DateTimeHandled", nullptr},
                                  {"PaymentMethod", "Paypal"},
                                  {"Comment", "Pending"}};
        };
        // Compared as texts these would sort "", 2026-01-31, 09:00, 08:00, "not a date".
        return std::optional(Answer(1, nlohmann::json::array({row("w1", "2026-03-05T08:00:00Z"),
                                                              row("w2", "not a date"), row("w3", "2026-03-05 09:00:00"),
                                                              row("w4", "2026-01-31 23:59:59"), row("w5", nullptr)})));
    });
    LogInWith();
    OpenCashier();
    Click("CashierWindow/TransactionsHistoryButton");
    ASSERT_TRUE(Showing<TransactionHistoryWindow>());
    ASSERT_TRUE(BoxUp());
    EXPECT_EQ(BoxTitle(), "Response error");
    // Unlike the withdrawal error, a failed history shows the server's own message.
    EXPECT_EQ(BoxText(), "History is closed");
    EXPECT_FALSE(LoadingUp());

    // By time, w4 in January comes first, then w1 at 08:00 and w3 at 09:00. As text w3 would
    // precede w1, since a space sorts before "T". Rows without a readable date go last and keep
    // the order of the reply: w2, then w5.
    const std::vector<std::string> order = {"w4", "w1", "w3", "w2", "w5"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string row = "TransactionHistoryWindow/RootItem/Row" + std::to_string(i) + "/";
        EXPECT_EQ(Read(row + "Id"), order[i]);
        EXPECT_EQ(Read(row + "Type"), "Withdraw");
        EXPECT_EQ(Read(row + "State"), "No");
        EXPECT_EQ(Read(row + "Amount"), "12.00");
    }
    // Checks that no further row was made, neither for the failed deposit list nor as a duplicate.
    EXPECT_EQ(Window<TransactionHistoryWindow>().Collections().size(), order.size());
}

}  // namespace
