/*
 * Checks the form that asks for a password reset mail: how it judges the address, and what it
 * shows once the server has answered. Each test opens it from the login window through Open, with
 * one known account on the peer. On success the email panel gives way to a response panel; on
 * refusal the panel stays, with the message in its status line. The peer's outbox tells whether a
 * mail was really sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/Globals.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/account/ResetPasswordWindow.h"

namespace {

using accounttest::MenuRoad;

const std::string kWindow = "ResetPasswordWindow/";
const std::string kMail = kWindow + "EmailPanel/MailInput";
const std::string kStatus = kWindow + "EmailPanel/MailInputStatus";
const std::string kUnderline = kWindow + "EmailPanel/MailInputUnderbar";
const std::string kSend = kWindow + "EmailPanel/ResetButton";

class ResetPasswordWindowTest : public MenuRoad {
public:
    ResetPasswordWindowTest() { peer.AddUser("annabel"); }

    void Open() {
        Start();
        Click("LoginWindow/ForgotPasswordButton");
        ASSERT_TRUE(Showing<ResetPasswordWindow>());
    }
};

TEST_F(ResetPasswordWindowTest, TheAddressIsCheckedOnEveryChange) {
    struct Case {
        const char* address;
        const char* status;
        bool send;
    };
    // Upper case passes, but a domain without a dot does not, and neither does an address without
    // an @. A valid address leaves the status empty, unlike the "Done" of the registration form.
    const std::vector<Case> cases = {
        {"annabel@example", "Invalid email address", false},
        {"ANNABEL@EXAMPLE.COM", "", true},
        {"annabel@example.com", "", true},
        {"annabel.example.com", "Invalid email address", false},
    };
    Open();
    EXPECT_EQ(Read(kStatus), "Required");
    EXPECT_EQ(ColourOf(kStatus), Tarnwick::Globals::ERROR_COLOR);
    // On a form not yet edited the status is already in the error colour, while the line under the
    // field is still white.
    EXPECT_EQ(ColourOf(kUnderline), engine::Color::White());
    EXPECT_FALSE(Interactable(kSend));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Retype(kMail, c.address);
        EXPECT_EQ(Read(kStatus), c.status);
        EXPECT_EQ(Interactable(kSend), c.send);
        const engine::Color colour = c.send ? engine::Color::White() : Tarnwick::Globals::ERROR_COLOR;
        EXPECT_EQ(ColourOf(kStatus), colour);
        EXPECT_EQ(ColourOf(kUnderline), colour);
    }
    // After the last row, an invalid address, an emptied field must go back to "Required".
    driver->Get<engine::ui::InputField>(kMail).SetText("");
    EXPECT_EQ(Read(kStatus), "Required");
    EXPECT_FALSE(Interactable(kSend));
}

TEST_F(ResetPasswordWindowTest, AKnownAddressGetsTheMailAndTheFormGivesWayToTheNotice) {
    Open();
    Type(kMail, "annabel@example.com");
    Click(kSend);
    EXPECT_FALSE(driver->IsShown(kWindow + "EmailPanel"));
    EXPECT_TRUE(driver->IsShown(kWindow + "ResponsePanel"));
    EXPECT_EQ(peer.Server().Outbox("annabel@example.com").size(), 1u);

    // Back to the login window, and the next visit starts with an empty form.
    driver->PressBack();
    ASSERT_TRUE(Showing<LoginWindow>());
    Click("LoginWindow/ForgotPasswordButton");
    ASSERT_TRUE(Showing<ResetPasswordWindow>());
    EXPECT_TRUE(driver->IsShown(kWindow + "EmailPanel"));
    EXPECT_FALSE(driver->IsShown(kWindow + "ResponsePanel"));
    // The window object is used again for the second visit, so the address and the panels of the
    // first one have to be reset.
    EXPECT_EQ(Read(kMail), "");
    EXPECT_EQ(Read(kStatus), "Required");
    EXPECT_FALSE(Interactable(kSend));
}

TEST_F(ResetPasswordWindowTest, AnUnknownAddressShowsTheServersMessageAndTheButtonComesBack) {
    Open();
    Type(kMail, "nobody@example.com");
    Click(kSend);
    EXPECT_TRUE(driver->IsShown(kWindow + "EmailPanel"));
    // The wording is the server's, so just its presence and colour are checked.
    EXPECT_FALSE(Read(kStatus).empty());
    EXPECT_EQ(ColourOf(kStatus), Tarnwick::Globals::ERROR_COLOR);
    EXPECT_EQ(ColourOf(kUnderline), Tarnwick::Globals::ERROR_COLOR);
    // The address itself is well formed, so the player may send again without editing it.
    EXPECT_TRUE(Interactable(kSend));
    EXPECT_TRUE(peer.Server().Outbox("nobody@example.com").empty());
}

}  // namespace
