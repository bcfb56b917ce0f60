/*
 * Tests how the money service moves a player's balance through deposits, withdrawals and gift
 * codes. A deposit is begun by a request but credited when its payment page is loaded, while a
 * withdrawal is taken from the balance as soon as it is accepted. The tests follow an operation
 * from its reply to the balance, the history and, for gift codes, the outbox. They create their
 * own players, so starting balances are known, and they move the server's clock by hand where a
 * wait is involved.
 */
#include "PeerFixture.h"

#include <algorithm>
#include <array>
#include <latch>
#include <thread>
#include <regex>

namespace {

using peertest::Answer;
using peertest::Ids;
using peertest::RawMember;
using sandbox::kMoneyService;

class CashierTest : public peertest::PeerTest {
protected:
    // The amount is passed as text so that the tests can also send values that are no amount at
    // all, such as "ten" or an empty string.
    static Answer Withdraw(const Ids& ids, const std::string& amount) {
        return Call(kMoneyService, "AddPendingWithdrawTransaction",
                    {{"Amount", amount},
                     {"City", nullptr},
                     {"Country", nullptr},
                     {"Email", "payee@example.test"},
                     {"FullName", "Pat Payee"},
                     {"Id", "12345"},
                     {"PaymentMethod", "Paypal"},
                     {"Street", nullptr},
                     {"UserId", ids.userId},
                     {"ZipCode", nullptr}},
                    ids);
    }
    // A GET of the payment page, over TLS on the money service's port.
    static Answer GetPaymentPage(const std::string& url) {
        // The URL must point at the money service's own port. The part after this prefix, path and
        // token, is what the client asks for.
        const std::string prefix = "https://127.0.0.1:" + std::to_string(server->Ports().money);
        EXPECT_TRUE(url.starts_with(prefix + "/pay?")) << url;
        httplib::SSLClient client("127.0.0.1", server->Ports().money);
        // Makes the client accept whatever certificate the local server presents.
        client.enable_server_certificate_verification(false);
        const auto result = client.Get(url.substr(prefix.size()));
        Answer answer;
        // If the connection fails, the answer keeps its default values, and the caller's check of
        // the status reports it.
        if (result) {
            answer.status = result->status;
            answer.body = result->body;
        }
        return answer;
    }
    // The caller passes the full operation name, since the two are spelled differently:
    // "TransactionsHistory" for deposits, "TransactionHistory" for withdrawals.
    static Answer History(const Ids& ids, const char* operation) {
        return Call(kMoneyService, operation, {{"UserId", ids.userId}}, ids);
    }
};

TEST_F(CashierTest, DepositIsPaidByLoadingThePaymentPageOnce) {
    const Ids ids = NewPlayer("payer");
    const Answer packages =
        Call(kMoneyService, "GetRealMoneyPackages", {{"IsDev", false}, {"UserId", ids.userId}}, ids);
    ASSERT_EQ(packages.Code(), 1) << packages.body;
    // Stays null if no package has the id P25, which the is_object check below turns into a clear
    // failure.
    nlohmann::json chosen;
    for (const auto& package : packages.Data()) {
        if (package["Id"] == "P25") {
            chosen = package;
        }
    }
    ASSERT_TRUE(chosen.is_object()) << packages.body;
    EXPECT_EQ(chosen["Price"], "25.00");
    // The player pays 25.00 and gets 27.00, because the deposit bonus is still on offer. The flag
    // checked below must agree with that.
    EXPECT_EQ(chosen["Amount"], "27.00");
    const Answer picture = GetPage(chosen["ImageUrl"].get<std::string>());
    EXPECT_EQ(picture.status, 200);
    EXPECT_TRUE(picture.body.starts_with("\x89PNG"));
    EXPECT_EQ(SessionData(ids).Data()["IsDepositGiftAllowed"], true);

    const Answer started =
        Call(kMoneyService, "PreProcessTransaction",
             {{"MoneyStatus", 2}, {"PackageId", "P25"}, {"PaymentMethod", "Paypal"}, {"UserId", ids.userId}}, ids);
    ASSERT_EQ(started.Code(), 1) << started.body;
    const std::string url = started.Data()["TransactionURL"];
    EXPECT_TRUE(url.starts_with(server->Settings().paymentPageBaseUrl + "?token=")) << url;
    // Starting a payment credits nothing. It leaves one history row, not succeeded and without a
    // handling time.
    EXPECT_EQ(Balance(ids), Money("0.00"));
    const Answer pending = History(ids, "GetDepositTransactionsHistory");
    ASSERT_EQ(pending.Data().size(), 1u);
    EXPECT_EQ(pending.Data()[0]["Succeeded"], false);
    EXPECT_TRUE(pending.Data()[0]["DateTimeHandled"].is_null());

    // The first load pays and uses up the token, so a second load finds nothing and the balance
    // stays at 27.00. A URL with its last character changed is answered with 404 as well.
    EXPECT_EQ(GetPaymentPage(url).status, 200);
    EXPECT_EQ(Balance(ids), Money("27.00"));
    EXPECT_EQ(GetPaymentPage(url).status, 404);
    EXPECT_EQ(GetPaymentPage(url.substr(0, url.size() - 1) + "0").status, 404);
    EXPECT_EQ(Balance(ids), Money("27.00"));

    const Answer history = History(ids, "GetDepositTransactionsHistory");
    ASSERT_EQ(history.Code(), 1);
    // Still one row: paying completes the pending entry and does not add another.
    ASSERT_EQ(history.Data().size(), 1u);
    const auto& row = history.Data()[0];
    EXPECT_EQ(row["Succeeded"], true);
    EXPECT_EQ(row["Price"], "25.00");
    EXPECT_EQ(row["ChipsCount"], "27.00");
    EXPECT_EQ(row["PaymentMethod"], "Paypal");
    EXPECT_EQ(row["UserId"], ids.userId);
    EXPECT_TRUE(
        std::regex_match(row["DateTimeHandled"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    EXPECT_EQ(SessionData(ids).Data()["IsDepositGiftAllowed"], false);

    const Answer unknown = Call(kMoneyService, "PreProcessTransaction",
                                {{"MoneyStatus", 2}, {"PackageId", "P1"}, {"UserId", ids.userId}}, ids);
    EXPECT_EQ(unknown.Code(), 4);
}

// Follows 27.00 down to zero: 12 leaves 15.00, the refused amounts change nothing, and 15 takes
// the rest.
TEST_F(CashierTest, WithdrawalTakesTheAmountAtOnceAndWaits) {
    const Ids ids = NewPlayer("cashout", "27.00");
    const Answer parameters =
        Call(kMoneyService, "GetCashierParameters",
             {{"IsIPhone", false}, {"IsNativeMobile", true}, {"IsWeb", false}, {"IsWebMobile", false}}, ids);
    ASSERT_EQ(parameters.Code(), 1) << parameters.body;
    // The first 30 characters of the raw text are exactly this member and its value. This pins
    // both its place at the front and its two decimals, which parsing would lose.
    EXPECT_EQ(RawMember(parameters.body, "Data").substr(0, 30), "{\"MinimumWithdrawAmount\":10.00");

    const Answer accepted = Withdraw(ids, "12");
    ASSERT_EQ(accepted.Code(), 1) << accepted.body;
    EXPECT_TRUE(accepted.Data()["PendingTransactionId"].is_string());
    EXPECT_EQ(Balance(ids), Money("15.00"));

    struct Case {
        const char* amount;
        int code;
    };
    // With 15.00 left and a minimum of 10.00, "9" is too small and gets 4, while "16" is well
    // formed but more than the balance and gets 790. "10.005" has a fraction of a cent. The rest
    // are not positive numbers.
    const std::vector<Case> refused = {{"9", 4}, {"16", 790}, {"10.005", 4}, {"ten", 4}, {"-20", 4}, {"", 4}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.amount);
        const Answer reply = Withdraw(ids, c.amount);
        EXPECT_EQ(reply.Code(), c.code) << reply.body;
        EXPECT_FALSE(reply.Message().empty());
    }
    EXPECT_EQ(Balance(ids), Money("15.00"));
    EXPECT_EQ(Withdraw(ids, "15").Code(), 1);
    EXPECT_EQ(Balance(ids), Money("0.00"));

    const Answer history = History(ids, "GetWithdrawTransactionHistory");
    ASSERT_EQ(history.Code(), 1);
    // Two rows for eight requests, so refused withdrawals leave no trace in the history. The
    // accepted ones are still pending although their money has already left the balance.
    ASSERT_EQ(history.Data().size(), 2u);
    EXPECT_EQ(history.Data()[0]["Amount"], "12.00");
    EXPECT_EQ(history.Data()[1]["Amount"], "15.00");
    for (const auto& row : history.Data()) {
        EXPECT_EQ(row["Succeeded"], false);
        EXPECT_EQ(row["Comment"], "Pending");
        EXPECT_TRUE(row["DateTimeHandled"].is_null());
    }
}

// Two requests for the whole balance must not both see it as available. A race may not show itself
// at the first try, so it is run five times.
TEST_F(CashierTest, TwoWithdrawalsOfTheWholeBalanceAtOnceReserveItOnce) {
    const Ids ids = NewPlayer("racer", "30.00");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // The first round uses the opening 30.00. Later rounds put back what the round before
        // withdrew.
        if (round > 0) server->Credit(ids.userId, *engine::Decimal::Parse("30.00"));
        ASSERT_EQ(Balance(ids), Money("30.00"));
        std::array<int, 2> codes{};
        std::latch start(2);
        auto ask = [&](int i) {
            // Holds both threads until the second arrives, so that the requests overlap. A latch
            // works once, so each round makes its own.
            start.arrive_and_wait();
            codes[i] = Withdraw(ids, "30").Code();
        };
        std::thread first(ask, 0);
        std::thread second(ask, 1);
        first.join();
        second.join();
        // Either thread may win, so the codes are sorted before comparing: one accepted, one short
        // of money.
        std::ranges::sort(codes);
        EXPECT_EQ(codes, (std::array<int, 2>{1, 790}));
        EXPECT_EQ(Balance(ids), Money("0.00"));
    }
    EXPECT_EQ(History(ids, "GetWithdrawTransactionHistory").Data().size(), 5u);
}

// The gift needs the code and the request id together, and is paid once per player. Neither the
// same code nor a new request can earn it again.
TEST_F(CashierTest, RegistrationGiftIsCreditedOnceForTheCodeSentToThePhone) {
    const Ids ids = NewPlayer("gifted");
    auto send = [&](const std::string& phone) {
        return Call(kMoneyService, "SendGiftVerificationCode", {{"PhoneNumber", phone}, {"UserId", ids.userId}}, ids);
    };
    auto verify = [&](const std::string& code, const std::string& verificationId) {
        return Call(kMoneyService, "VerifyGiftCode",
                    {{"Code", code}, {"UserId", ids.userId}, {"VerificationId", verificationId}}, ids);
    };
    EXPECT_EQ(send("12ab").Code(), 4);
    // The counter gives a phone number no other test uses, so the outbox holds a single message
    // for it.
    const std::string phone = "+49 151 " + std::to_string(1000000 + peertest::PeerTest::counter++);
    const Answer sent = send(phone);
    ASSERT_EQ(sent.Code(), 1) << sent.body;
    const std::string verificationId = sent.Data()["RequestId"];

    const auto outbox = server->Outbox(phone);
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].kind, "gift-code");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(outbox[0].body, match, std::regex(R"(\d{6})"))) << outbox[0].body;
    const std::string code = match.str();
    // Guaranteed to differ from the real code, even if that happens to be "000000".
    const std::string wrong = code == "000000" ? "111111" : "000000";

    // A wrong code and a wrong id give the same refusal, and two misses leave the code usable.
    EXPECT_EQ(verify(wrong, verificationId).Code(), 791);
    EXPECT_EQ(verify(code, "no-such-id").Code(), 791);
    EXPECT_EQ(Balance(ids), Money("0.00"));
    const Answer granted = verify(code, verificationId);
    ASSERT_EQ(granted.Code(), 1) << granted.body;
    EXPECT_EQ(granted.Data()["RegistrationGift"], 5);
    EXPECT_EQ(Balance(ids), Money("5.00"));

    EXPECT_EQ(verify(code, verificationId).Code(), 792);
    EXPECT_EQ(send(phone).Code(), 792);
    EXPECT_EQ(SessionData(ids).Data()["RegistrationGift"], 0);
    EXPECT_EQ(Balance(ids), Money("5.00"));
}

// After five misses even the right code is refused, with the same 791 as a wrong one, so the reply
// does not reveal that the code was correct.
TEST_F(CashierTest, AGiftCodeIsUsedUpByRepeatedMisses) {
    const Ids ids = NewPlayer("guesser");
    const std::string phone = "0151 " + std::to_string(2000000 + peertest::PeerTest::counter++);
    const Answer sent =
        Call(kMoneyService, "SendGiftVerificationCode", {{"PhoneNumber", phone}, {"UserId", ids.userId}}, ids);
    ASSERT_EQ(sent.Code(), 1);
    std::smatch match;
    const std::string body = server->Outbox(phone).at(0).body;
    ASSERT_TRUE(std::regex_search(body, match, std::regex(R"(\d{6})")));
    const std::string code = match.str();
    const std::string wrong = code == "000000" ? "111111" : "000000";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Call(kMoneyService, "VerifyGiftCode",
                       {{"Code", wrong}, {"UserId", ids.userId}, {"VerificationId", sent.Data()["RequestId"]}}, ids)
                      .Code(),
                  791);
    }
    EXPECT_EQ(Call(kMoneyService, "VerifyGiftCode",
                   {{"Code", code}, {"UserId", ids.userId}, {"VerificationId", sent.Data()["RequestId"]}}, ids)
                  .Code(),
              791);
    EXPECT_EQ(Balance(ids), Money("0.00"));
}

// The bonus is settled when a payment is made, not when it is begun. Otherwise two payments opened
// side by side would both collect it.
TEST_F(CashierTest, TheDepositBonusIsPaidOnlyWhileItIsOffered) {
    const Ids ids = NewPlayer("bonus");
    const auto start = [&](const char* packageId) {
        const Answer started = Call(
            kMoneyService, "PreProcessTransaction",
            {{"MoneyStatus", 2}, {"PackageId", packageId}, {"PaymentMethod", "Paypal"}, {"UserId", ids.userId}}, ids);
        EXPECT_EQ(started.Code(), 1) << started.body;
        return started.Data()["TransactionURL"].get<std::string>();
    };
    const auto offered = [&](const char* packageId) {
        const Answer packages =
            Call(kMoneyService, "GetRealMoneyPackages", {{"IsDev", false}, {"UserId", ids.userId}}, ids);
        for (const auto& package : packages.Data()) {
            if (package["Id"] == packageId) {
                return package["Amount"].get<std::string>();
            }
        }
        // A missing package yields a text that matches no amount, so the comparison fails with a
        // readable message.
        return std::string("<no package>");
    };
    EXPECT_EQ(offered("P25"), "27.00");
    // Two payments begun while the bonus is offered: the one paid first takes it.
    const std::string first = start("P25");
    const std::string second = start("P25");
    // The payment begun second is paid first and gets 27.00. The other then gets 25.00, for 52.00
    // in total, and P100 adds 100.00 without a bonus.
    EXPECT_EQ(GetPaymentPage(second).status, 200);
    EXPECT_EQ(Balance(ids), Money("27.00"));
    EXPECT_EQ(GetPaymentPage(first).status, 200);
    EXPECT_EQ(Balance(ids), Money("52.00"));
    EXPECT_EQ(offered("P25"), "25.00");
    EXPECT_EQ(GetPaymentPage(start("P100")).status, 200);
    EXPECT_EQ(Balance(ids), Money("152.00"));

    const Answer history = History(ids, "GetDepositTransactionsHistory");
    ASSERT_EQ(history.Data().size(), 3u);
    // Rows follow the order in which payments were begun, so the one paid second comes first.
    EXPECT_EQ(history.Data()[0]["ChipsCount"], "25.00");
    EXPECT_EQ(history.Data()[1]["ChipsCount"], "27.00");
    EXPECT_EQ(history.Data()[2]["ChipsCount"], "100.00");
    EXPECT_EQ(SessionData(ids).Data()["IsDepositGiftAllowed"], false);
}

// Three requests are free, after which the wait grows from one minute to two and then four.
// Refused requests in between do not lengthen it.
TEST_F(CashierTest, GiftCodesCanBeAskedForOnlyAFewTimesThenEachWaitsLonger) {
    const Ids ids = NewPlayer("asker");
    const Ids other = NewPlayer("asker");
    const auto send = [](const Ids& who) {
        // A new phone number on each call shows that the limit is tied to the player and not to
        // the number.
        const std::string phone = "0151 " + std::to_string(3000000 + peertest::PeerTest::counter++);
        return Call(kMoneyService, "SendGiftVerificationCode", {{"PhoneNumber", phone}, {"UserId", who.userId}}, who);
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(send(ids).Code(), 1);
    }
    const auto refusedFor = [&](const char* minutes) {
        const Answer reply = send(ids);
        EXPECT_EQ(reply.Code(), 2) << reply.body;
        EXPECT_EQ(reply.Message(), std::string("Too many codes asked for. Try again in ") + minutes);
    };
    refusedFor("1 minute");
    EXPECT_EQ(send(other).Code(), 1);
    Advance(std::chrono::seconds(60));
    EXPECT_EQ(send(ids).Code(), 1);
    refusedFor("2 minutes");
    // After 119 of 120 seconds one second remains, which is reported as a full minute because the
    // wait is rounded up.
    Advance(std::chrono::seconds(119));
    refusedFor("1 minute");
    Advance(std::chrono::seconds(1));
    EXPECT_EQ(send(ids).Code(), 1);
    // Three free requests and two after a wait make the five messages counted below.
    refusedFor("4 minutes");
    // Refusals send nothing.
    EXPECT_EQ(std::ranges::count_if(server->Outbox(), [&](const auto& m) { return m.userId == ids.userId; }), 5);
}

}  // namespace
