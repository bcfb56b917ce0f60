/*
 * Runs the main window in a whole client against a local peer whose answers the tests can replace.
 * A test logs in through LogInAndShow, then clicks a control or advances the client's time until a
 * poll falls due, and checks the window shown, the session and the stored preferences.
 * Replacements are installed before the click or the advance that triggers the call, so that the
 * call meets them. Calls are counted on the peer's side in atomics, which the test reads while the
 * client runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/NetworkManager.h"
#include "client/ui/account/AboutUsWindow.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/cashier/CashierWindow.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Prefs.h"
#include "support/WebTestSupport.h"

namespace {

using accounttest::MenuRoad;
using accounttest::Peer;

const std::string kBadge = "MainWindow/Header/BonusNotificationText";

// A poll reply with these balances and bonus flags.
sandbox::Reply Poll(const char* available, bool depositGift, double registrationGift) {
    // The balance is pasted in as text, not formatted from a double, so 7.50 goes out with its
    // trailing zero and can be compared digit for digit with the header.
    return sandbox::Reply{
        200, std::string(R"({"Data":{"RealMoneyStatus":{"Available":)") + available +
                 R"(,"InPlay":0,"MoneyStatus":2},"IsDepositGiftAllowed":)" + (depositGift ? "true" : "false") +
                 ",\"RegistrationGift\":" + std::to_string(registrationGift) + R"(},"ServerCode":1,"Message":""})"};
}

// Holds the calls that wait on it; opens when the test ends, so that a failed check leaves no
// server thread waiting.
struct Hold : support::Gate {
    ~Hold() { Open(); }
};

class MainWindowTest : public MenuRoad {
public:
    // The user and the counter exist on the peer before a client starts, so the first request for
    // options is already counted. The counter's address is kept, so that a test reads the number
    // as it stands at that moment.
    MainWindowTest() {
        userId = peer.AddUser("annabel");
        options = &Count(sandbox::kGamesMetadataService, "GetGameOptions");
    }

    // A failed ASSERT leaves only this method: the test is marked as failed, but the caller's next
    // lines still run. The user id is handed to the client once the login has reached the main
    // window.
    void LogInAndShow(bool rememberMe = false) {
        Start();
        LogIn("annabel", Peer::kPassword, rememberMe);
        ASSERT_TRUE(Showing<MainWindow>());
        client->userId = userId;
    }

    std::string userId;
    std::atomic<int>* options = nullptr;
};

TEST_F(MainWindowTest, TheFirstShowOpensTheDefaultGamesCardOnceItsOptionsArrive) {
    LogInAndShow();
    EXPECT_EQ(*options, 1);
    EXPECT_TRUE(driver->IsShown("MainWindow/StartGameSubwindow"));
    EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
    GameInfoCache* brixel = Session().GetNetworkManager()->GetGameInfoCacheByName("Brixel");
    ASSERT_NE(brixel, nullptr);
    EXPECT_EQ(Session().GetSugestionGameID().value_or(""), brixel->GameID);
    EXPECT_FALSE(brixel->AvailableBuyIn.empty()) << "the options went to the catalogue";

    // Once a card has been shown in this run, coming back opens none by itself.
    GlobalUIManager::SetCurrentGameId(brixel->GameID);
    Click("MainWindow/Header/AccountMenuButton");
    Click("MainWindow/AccountMenu/AboutButton");
    ASSERT_TRUE(Showing<AboutUsWindow>());
    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    // Still one request: with a current game id set, the return to the window neither asks for
    // options again nor opens the card.
    EXPECT_EQ(*options, 1);
    EXPECT_FALSE(driver->IsShown("MainWindow/StartGameSubwindow"));
}

TEST_F(MainWindowTest, EachPollRefreshesTheBalanceAndTheBonusBadge) {
    struct Case {
        const char* available;
        bool depositGift;
        double registrationGift;
        const char* badge;  // "" when hidden
    };
    // The badge counts offers, not money. A deposit gift adds one; a registration gift adds one at
    // 0.02 but nothing at 0.01. So true with 0.01 gives 1, false with 0.02 gives 1, true with 0.02
    // gives 2, and with neither the badge is hidden and its text empty.
    const std::vector<Case> cases = {
        {"7.50", true, 0.01, "1"},
        {"7.25", false, 0.02, "1"},
        {"0.00", true, 0.02, "2"},
        {"12", false, 0.0, ""},
    };
    LogInAndShow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        peer.OverridePolls(
            [&c](const std::string&, int) { return Poll(c.available, c.depositGift, c.registrationGift); });
        // The poll that falls within this stretch picks up the reply installed just above; nothing
        // is clicked to ask for it.
        client->Advance(5.5);
        EXPECT_EQ(Read("MainWindow/Header/AvailableMoney"), c.available);
        EXPECT_TRUE(driver->IsShown("MainWindow/Header/AvailableMoney"));
        EXPECT_FALSE(driver->IsShown("MainWindow/Header/AvailableMoneyLoading"));
        EXPECT_EQ(driver->IsShown(kBadge), std::string(c.badge) != "");
        EXPECT_EQ(driver->IsShown("MainWindow/Header/BonusNotificationsImage"), std::string(c.badge) != "");
        EXPECT_EQ(Read(kBadge), c.badge);
    }
}

TEST_F(MainWindowTest, ANoAccessAnswerLogsThePlayerOutWhateverWindowIsShown) {
    for (bool inCashier : {false, true}) {
        SCOPED_TRACE(inCashier ? "in the cashier" : "in the main window");
        // Drops the refusal left by the first round, which would otherwise answer the polls of the
        // second login too.
        peer.OverridePolls(nullptr);
        LogInAndShow(true);
        // The id is stored because the login asked to be remembered. Seeing it here first is what
        // gives its absence after the logout a meaning.
        ASSERT_TRUE(client->device.Prefs().HasKey("session_id"));
        if (inCashier) {
            Click("MainWindow/Header/CashierButton");
            ASSERT_TRUE(Showing<CashierWindow>());
        }
        peer.OverridePolls([](const std::string&, int) {
            return std::optional<sandbox::Reply>(
                sandbox::Reply{200, R"({"Data":null,"ServerCode":5,"Message":"Not authorized"})"});
        });
        client->Advance(5.5);
        EXPECT_TRUE(Showing<LoginWindow>());
        EXPECT_FALSE(Session().IsLogged());
        EXPECT_FALSE(Session().IsUpdatingData());
        EXPECT_FALSE(client->device.Prefs().HasKey("session_id"));
        // Logged out once: the next answers find nobody to log out.
        client->Advance(5.5);
        EXPECT_TRUE(Showing<LoginWindow>());
    }
}

TEST_F(MainWindowTest, LogoutEndsTheSessionAndShowsTheLoginWindow) {
    // While this is empty the peer answers the logout itself; a value replaces its answer. The
    // handler captures it by reference, so the test can change the outcome between two clicks.
    std::optional<sandbox::Reply> logoutAnswer;
    Count(sandbox::kAccountsService, "EndSessions",
          [&logoutAnswer](const sandbox::Call&, const sandbox::Handler&) { return logoutAnswer; });
    LogInAndShow(true);

    // A refused logout leaves the player where they were.
    logoutAnswer = sandbox::Reply{200, R"({"Data":false,"ServerCode":2,"Message":"Try again"})"};
    Click("MainWindow/Header/AccountMenuButton");
    Click("MainWindow/AccountMenu/LogoutButton");
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_TRUE(Session().IsLogged());
    EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());

    logoutAnswer.reset();
    // The refusal left the account menu open, so the button is pressed without opening the menu
    // again. A press on the menu button here would close it.
    Click("MainWindow/AccountMenu/LogoutButton");
    EXPECT_TRUE(Showing<LoginWindow>());
    EXPECT_FALSE(Session().IsLogged());
    EXPECT_FALSE(client->device.Prefs().HasKey("session_id"));
    EXPECT_FALSE(Window<MainWindow>().IsMenuOpen());

    // The next start asks for a login.
    Start();
    // The stored session id is gone, so even a login that asked to be remembered is not resumed.
    EXPECT_TRUE(Showing<LoginWindow>());
}

TEST_F(MainWindowTest, TheLoadingPopupTakesEveryClickWhileTheLogoutIsHeld) {
    // A local of the test is destroyed before the fixture and its peer, so the gate opens before
    // the peer is taken down.
    Hold hold;
    std::atomic<int>& logouts =
        Count(sandbox::kAccountsService, "EndSessions", [&hold](const sandbox::Call&, const sandbox::Handler&) {
            hold.Wait();
            return std::optional<sandbox::Reply>();
        });
    LogInAndShow();
    Click("MainWindow/Header/AccountMenuButton");
    driver->Click("MainWindow/AccountMenu/LogoutButton");
    // The request reaches the peer in its own time, so the client is settled up to 20 times until
    // it is counted. The count rises before the handler waits on the gate; otherwise this loop
    // would never see it.
    for (int i = 0; i < 20 && logouts == 0; ++i) client->Settle([&] { return logouts > 0; });
    ASSERT_EQ(logouts, 1);
    for (const char* path : {"MainWindow/AccountMenu/AboutButton", "MainWindow/AccountMenu/LogoutButton",
                             "MainWindow/Header/CashierButton", "MainWindow/Header/AccountMenuButton"}) {
        // A null result means that no control took the click. The logout button is among those
        // tried, and the count is still 1 after the release, so no second logout was sent.
        EXPECT_EQ(driver->Click(path), nullptr) << path;
    }
    EXPECT_EQ(Windows().CurrentItem(), &Window<MainWindow>());
    EXPECT_TRUE(Window<MainWindow>().IsMenuOpen());

    hold.Open();
    EXPECT_TRUE(Showing<LoginWindow>()) << "the held reply still lands";
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(Session().IsLogged());
}

TEST_F(MainWindowTest, TheAccountMenuIsClosedAfterAVisitElsewhere) {
    LogInAndShow();
    Click("MainWindow/Header/AccountMenuButton");
    EXPECT_TRUE(driver->IsShown("MainWindow/AccountMenu"));
    Click("MainWindow/AccountMenu/AboutButton");
    ASSERT_TRUE(Showing<AboutUsWindow>());
    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    // The menu was open when the window was left. It comes back closed, so the next press opens it
    // and the one after closes it.
    EXPECT_FALSE(driver->IsShown("MainWindow/AccountMenu"));
    Click("MainWindow/Header/AccountMenuButton");
    EXPECT_TRUE(driver->IsShown("MainWindow/AccountMenu"));
    Click("MainWindow/Header/AccountMenuButton");
    EXPECT_FALSE(driver->IsShown("MainWindow/AccountMenu"));
}

}  // namespace
