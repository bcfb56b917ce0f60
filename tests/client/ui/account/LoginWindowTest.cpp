/*
 * Drives the login form in a booted client against a local peer, and checks what the player sees,
 * what the session holds and what is stored for the next start. The fixture adds an account to the
 * peer before a client exists; a test then calls Start, which loads the menu. Hooks installed with
 * Count replace or hold the peer's answer to one operation. A second Start within a test plays the
 * part of restarting the application with the preferences the first run stored.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/core/Globals.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/account/ResetPasswordWindow.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Toggle.h"
#include "support/WebTestSupport.h"

namespace {

using accounttest::MenuRoad;
using accounttest::Peer;

constexpr const char* kName = "LoginWindow/LoginInput";
constexpr const char* kPassword = "LoginWindow/PasswordInput";
constexpr const char* kButton = "LoginWindow/LoginButton";
constexpr const char* kStatus = "LoginWindow/LoginInputStatus";

// Holds the calls that wait on it; opens when the test ends, so that a failed check leaves no
// server thread waiting.
struct Hold : support::Gate {
    // A Hold is a local of the test body, so it is destroyed, and opens, before the fixture takes
    // down its client and peer.
    ~Hold() { Open(); }
};

class LoginWindowTest : public MenuRoad {
public:
    // The id the peer gives the account is kept so that a test can compare it with the session's
    // and credit the right player.
    LoginWindowTest() { userId = peer.AddUser("annabel"); }
    std::string userId;
};

TEST_F(LoginWindowTest, TheButtonIsOnOnlyWhileBothFieldsPass) {
    struct Case {
        const char* name;
        const char* password;
        const char* nameStatus;
        bool button;
    };
    const std::vector<Case> cases = {
        {"abc", "pw", "User name must contain at least 4 letters", false},
        {"ab cd", "pw", "User name can contain only English letters and digits", false},
        {"ab-cd", "pw", "User name can contain only English letters and digits", false},
        {"john.doe@home", "pw", "", true},
        // No length rule for the password at login, and a space is a password.
        {"annie", " ", "", true},
        {"annie", "", "", false},
    };
    Start();
    ASSERT_TRUE(Showing<LoginWindow>());
    EXPECT_FALSE(Interactable(kButton)) << "both checks start false";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" / '") + c.password + "'");
        Retype(kName, c.name);
        // There is nothing to type for an empty password, so the field is just cleared. The row
        // before it left a single space there, so clearing is a real change, and the status goes
        // from empty to "Required".
        if (std::string(c.password).empty()) {
            driver->Get<engine::ui::InputField>(kPassword).SetText("");
        } else {
            Retype(kPassword, c.password);
        }
        EXPECT_EQ(Read(kStatus), c.nameStatus);
        EXPECT_EQ(Read("LoginWindow/PasswordInputStatus"), std::string(c.password).empty() ? "Required" : "");
        EXPECT_EQ(Interactable(kButton), c.button);
        if (!std::string(c.nameStatus).empty()) {
            EXPECT_EQ(ColourOf(kStatus), Tarnwick::Globals::ERROR_COLOR);
            EXPECT_EQ(ColourOf("LoginWindow/LoginInputUnderbar"), Tarnwick::Globals::ERROR_COLOR);
        }
    }
}

TEST_F(LoginWindowTest, RememberMeShowsAsStored) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // A missing key shows as on, and of the stored numbers just 1 does: 7 shows as off, so the
    // test is for 1 and not for any nonzero value.
    const std::vector<Case> cases = {{std::nullopt, true}, {0, false}, {1, true}, {7, false}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        engine::Prefs& prefs = client->device.Prefs();
        if (c.stored) {
            prefs.SetInt("remember_me", *c.stored);
        } else {
            prefs.DeleteKey("remember_me");
        }
        // The client is started once for all cases, so the login window has to be left and shown
        // again for the toggle to take up the value just stored.
        Windows().Show<ResetPasswordWindow>();
        ASSERT_TRUE(Showing<ResetPasswordWindow>());
        Windows().Show<LoginWindow>();
        ASSERT_TRUE(Showing<LoginWindow>());
        EXPECT_EQ(driver->Get<engine::ui::Toggle>("LoginWindow/RememberMe").IsOn(), c.on);
    }
}

TEST_F(LoginWindowTest, AWrongPasswordShowsTheServersMessageAndTheButtonComesBack) {
    Start();
    LogIn("annabel", "not-the-password", true);
    EXPECT_TRUE(Showing<LoginWindow>());
    // The peer words this refusal, so the text is not pinned: it must be there, and it must not be
    // the form's own length rule.
    EXPECT_FALSE(Read(kStatus).empty());
    EXPECT_NE(Read(kStatus), "User name must contain at least 4 letters");
    EXPECT_EQ(ColourOf(kStatus), Tarnwick::Globals::ERROR_COLOR);
    EXPECT_TRUE(Interactable(kButton));
    EXPECT_FALSE(Session().IsLogged());
    EXPECT_FALSE(client->device.Prefs().HasKey("remember_me")) << "the choice is stored by a login that succeeds";
    // The player retries at once.
    Retype(kPassword, Peer::kPassword);
    Click(kButton);
    EXPECT_TRUE(Showing<MainWindow>());
}

TEST_F(LoginWindowTest, RepliesThatRefuseOrFailLeaveThePlayerAtTheForm) {
    struct Case {
        const char* what;
        const char* reply;
        bool logged;  // in the error log
    };
    // A login needs both ServerCode 1 and Authenticated true. The first two rows each break one
    // half and count as ordinary refusals, with no error logged; code 2 with null Data is logged
    // as an error. All three show the reply's Message at the form.
    const std::vector<Case> cases = {
        {"code 6 though authenticated", R"({"Data":{"Authenticated":true},"ServerCode":6,"Message":"Wrong name"})",
         false},
        {"code 1 but not authenticated", R"({"Data":{"Authenticated":false},"ServerCode":1,"Message":"Wrong name"})",
         false},
        {"another code", R"({"Data":null,"ServerCode":2,"Message":"Wrong name"})", true},
    };
    // The hook captures this by reference, so assigning it in the loop changes the next reply
    // without installing another hook.
    std::string answer;
    Count(sandbox::kAccountsService, "Authenticate", [&answer](const sandbox::Call&, const sandbox::Handler&) {
        return std::optional<sandbox::Reply>(sandbox::Reply{200, answer});
    });
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer = c.reply;
        // Cleared for each case, so that the check below sees just what this login logged.
        client->device.Log().Clear();
        LogIn("annabel", Peer::kPassword, true);
        EXPECT_TRUE(Showing<LoginWindow>());
        EXPECT_EQ(Read(kStatus), "Wrong name");
        EXPECT_TRUE(Interactable(kButton));
        EXPECT_FALSE(Session().IsLogged());
        EXPECT_EQ(client->device.Log().Contains(engine::LogLevel::Error, "Error code:2 Error Msg: Wrong name"),
                  c.logged);
        // A name that passes empties the status line, so the "Wrong name" of the next round has to
        // come from its own reply.
        Retype(kName, "annie");
    }
}

TEST_F(LoginWindowTest, TheMainWindowWaitsForTheOldGameSessionsToEnd) {
    support::Gate hold;
    std::atomic<int>& kills = Count(sandbox::kGamesMetadataService, "KillGamesSessions",
                                    [&hold](const sandbox::Call&, const sandbox::Handler&) {
                                        hold.Wait();
                                        return std::optional<sandbox::Reply>();
                                    });
    Start();
    Type(kName, "annabel");
    Type(kPassword, Peer::kPassword);
    // Clicked through the driver because MenuRoad's Click settles afterwards, and that would wait
    // for the call the gate is holding.
    driver->Click(kButton);
    client->Settle([&] { return kills > 0; });
    // The held call follows the login's own reply, so one wait may end too early. The loop stops
    // at the first counted call and gives up after 20 rounds, leaving the ASSERT to report a call
    // that did not come.
    for (int i = 0; i < 20 && kills == 0; ++i) client->Settle([&] { return kills > 0; });
    ASSERT_EQ(kills, 1);
    EXPECT_TRUE(Session().IsLogged());
    EXPECT_EQ(Session().GetUserID().value_or(""), userId);
    // Read from the object itself, since Showing settles first and the gate is still closed. The
    // player is logged in at this point, but the window is not up yet.
    EXPECT_FALSE(Window<MainWindow>().GetGameObject().ActiveSelf());
    hold.Open();
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_TRUE(Interactable(kButton)) << "ready for the next time the form shows";
}

TEST_F(LoginWindowTest, TheLoadingPopupTakesEveryClickWhileTheLoginIsHeld) {
    Hold hold;
    std::atomic<int>& logins =
        Count(sandbox::kAccountsService, "Authenticate", [&hold](const sandbox::Call&, const sandbox::Handler&) {
            hold.Wait();
            return std::optional<sandbox::Reply>();
        });
    Start();
    Type(kName, "annabel");
    Type(kPassword, Peer::kPassword);
    driver->Click(kButton);
    for (int i = 0; i < 20 && logins == 0; ++i) client->Settle([&] { return logins > 0; });
    ASSERT_EQ(logins, 1);
    ASSERT_TRUE(driver->IsShown("LoadingPopup"));
    // A null result means that nothing took the click. MenuRoad's Click would count that as a
    // failure, so the driver is asked directly.
    for (const char* path : {"LoginWindow/SignUpButton", "LoginWindow/ForgotPasswordButton", kButton, kName}) {
        EXPECT_EQ(driver->Click(path), nullptr) << path;
    }
    EXPECT_EQ(Windows().CurrentItem(), &Window<LoginWindow>());
    EXPECT_FALSE(Window<RegistrationWindow>().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Window<ResetPasswordWindow>().GetGameObject().ActiveSelf());

    hold.Open();
    EXPECT_TRUE(Showing<MainWindow>()) << "the held reply still lands";
    // Still one: the click on the login button under the popup sent no second request.
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(driver->IsShown("LoadingPopup"));
}

TEST_F(LoginWindowTest, RememberMeOffForgetsTheSessionAndTheNextStartAsksAgain) {
    Start();
    LogIn("annabel", Peer::kPassword, false);
    ASSERT_TRUE(Showing<MainWindow>());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(client->device.Prefs().GetInt("remember_me", -1), 0);
    EXPECT_FALSE(client->device.Prefs().HasKey("session_id"));

    // Both starts use the default device name, so the second one reads the preferences that the
    // first one left.
    Start();
    EXPECT_TRUE(Showing<LoginWindow>());
    EXPECT_FALSE(Session().IsLogged());
    EXPECT_FALSE(driver->Get<engine::ui::Toggle>("LoginWindow/RememberMe").IsOn());
}

TEST_F(LoginWindowTest, RememberMeOnStartsTheNextRunLoggedIn) {
    // Credited before the client starts, so the balance is already waiting when the second run
    // first asks for it.
    peer.Server().Credit(userId, *engine::Decimal::Parse("12.50"));
    Start();
    LogIn("annabel", Peer::kPassword, true);
    ASSERT_TRUE(Showing<MainWindow>());
    EXPECT_EQ(client->device.Prefs().GetInt("remember_me", -1), 1);
    EXPECT_FALSE(client->device.Prefs().GetString("session_id").empty());

    // Nothing is typed in this run: the stored session id alone has to bring the player to the
    // main window.
    Start();
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_TRUE(Session().IsLogged());
    EXPECT_EQ(Read("MainWindow/Header/UserName"), "annabel");
    // Whether the first poll's reply came before or after the window showed, the balance is there
    // by the next poll.
    client->Advance(5.5);
    EXPECT_EQ(Read("MainWindow/Header/AvailableMoney"), "12.50");
    EXPECT_FALSE(driver->IsShown("MainWindow/Header/AvailableMoneyLoading"));
}

}  // namespace
