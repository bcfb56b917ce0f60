#include <gtest/gtest.h>

#include <string>

#include "client/core/User.h"
#include "client/ui/account/AccountScreen.h"
#include "client/ui/account/ConfirmationPopup.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/image/Sprite.h"

namespace {

using accounttest::MenuRoad;
using accounttest::Peer;

const std::string kWindow = "AccountScreen/";
const std::string kPrompt = kWindow + "ConfirmPopup/";
const std::string kNewPassword = "fresh-pass42";

class AccountScreenTest : public MenuRoad {
public:
    AccountScreenTest() {
        peer.AddUser("annabel");
        peer.AddUser("bertram");
    }

    void Open() {
        Start();
        LogIn("annabel", Peer::kPassword, false);
        ASSERT_TRUE(Showing<MainWindow>());
        Click("MainWindow/Header/AccountMenuButton");
        Click("MainWindow/AccountMenu/AccountButton");
        ASSERT_TRUE(Showing<AccountScreen>());
    }

    bool PromptOpen() { return driver->IsShown(kPrompt.substr(0, kPrompt.size() - 1)); }
    void Confirm(const std::string& password) {
        Retype(kPrompt + "PassInput", password);
        Click(kPrompt + "SendButton");
    }
    ErrorMessage& Box() { return *ErrorMessage::Instance(); }
    bool BoxShows(const std::string& title, const std::string& message) {
        engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
        const bool shown = box && box->GetGameObject().ActiveSelf() && box->Title->GetText() == title &&
                           box->Message->GetText() == message;
        if (box) box->OnOkButton();
        Settle();
        return shown;
    }
    void TypeNewPassword() {
        Type(kWindow + "PasswordInput", kNewPassword);
        Type(kWindow + "RepeatPasswordInput", kNewPassword);
    }
};

TEST_F(AccountScreenTest, APasswordChangeIsConfirmedByTheCurrentPasswordAndTheNewOneLogsIn) {
    std::atomic<int>& changes = Count(sandbox::kAccountsService, "UpdateUserPassword");
    Open();
    TypeNewPassword();
    Click(kWindow + "SavePasswordButton");
    ASSERT_TRUE(PromptOpen());

    // Nothing typed: "Required", and nothing goes out.
    Click(kPrompt + "SendButton");
    EXPECT_EQ(Read(kPrompt + "PassStatus"), "Required");
    EXPECT_EQ(changes, 0);

    // A wrong current password: the server's message, and the prompt stays open for another try.
    Confirm("not-my-password");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(BoxShows("Problem", "Wrong password"));
    EXPECT_TRUE(PromptOpen());
    EXPECT_TRUE(Interactable(kPrompt + "SendButton"));

    Confirm(Peer::kPassword);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(BoxShows("Congratilation", "Changes updated!"));
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(driver->Get<engine::ui::InputField>(kPrompt + "PassInput", true).GetText(), "")
        << "the prompt forgets the typed password";

    // Back, out, and in again with the new password.
    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    Click("MainWindow/Header/AccountMenuButton");
    Click("MainWindow/AccountMenu/LogoutButton");
    ASSERT_TRUE(Showing<LoginWindow>());
    LogIn("annabel", Peer::kPassword, false);
    EXPECT_FALSE(Session().IsLogged()) << "the old password no longer logs in";
    Retype("LoginWindow/PasswordInput", kNewPassword);
    Click("LoginWindow/LoginButton");
    EXPECT_TRUE(Showing<MainWindow>());
}

TEST_F(AccountScreenTest, ThePasswordRulesAndTheRepeatIsCheckedAgainWhenTheNewPasswordChanges) {
    std::atomic<int>& changes = Count(sandbox::kAccountsService, "UpdateUserPassword");
    Open();
    const struct {
        const char* text;
        const char* status;
    } rules[] = {
        {"abc", "Password must contain at least 6 characters"},
        {"abc def", "Password cannot contain spaces"},
        {"abcdef", "Done"},
    };
    for (const auto& rule : rules) {
        Retype(kWindow + "PasswordInput", rule.text);
        EXPECT_EQ(Read(kWindow + "PasswordInputStatus"), rule.status) << rule.text;
    }
    Retype(kWindow + "PasswordInput", "");
    EXPECT_EQ(Read(kWindow + "PasswordInputStatus"), "Required");

    TypeNewPassword();
    EXPECT_EQ(Read(kWindow + "RepeatPasswordInputStatus"), "Done");
    // The new password changes after the repeat matched it: the repeat no longer counts.
    Retype(kWindow + "PasswordInput", kNewPassword + "x");
    EXPECT_EQ(Read(kWindow + "RepeatPasswordInputStatus"), "Passwords do not match");
    Click(kWindow + "SavePasswordButton");
    EXPECT_FALSE(PromptOpen());
    EXPECT_EQ(changes, 0);
}

TEST_F(AccountScreenTest, AnAddressIsSavedOnlyWhenFreeAndThenTheWindowsShowIt) {
    std::atomic<int>& changes = Count(sandbox::kAccountsService, "UpdateUserEmail");
    Open();
    EXPECT_EQ(Read(kWindow + "Email"), "annabel@example.com");
    EXPECT_EQ(Read(kWindow + "EmailInput/Text"), "annabel@example.com");

    const struct {
        const char* text;
        const char* status;
    } cases[] = {
        {"not-an-address", "Invalid email address"},
        {"bertram@example.com", "Mail address already taken"},
        {"annabel@example.com", "Mail address already taken"},
    };
    for (const auto& c : cases) {
        Retype(kWindow + "EmailInput", c.text);
        EXPECT_EQ(Read(kWindow + "EmailInputStatus"), c.status) << c.text;
        Click(kWindow + "SaveEmailButton");
        EXPECT_FALSE(PromptOpen()) << c.text;
    }

    Retype(kWindow + "EmailInput", "anna.new@example.com");
    EXPECT_EQ(Read(kWindow + "EmailInputStatus"), "Done");
    Click(kWindow + "SaveEmailButton");
    ASSERT_TRUE(PromptOpen());
    Confirm(Peer::kPassword);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(BoxShows("Congratilation", "Changes updated!"));
    EXPECT_EQ(Read(kWindow + "Email"), "anna.new@example.com");
    EXPECT_EQ(Read(kWindow + "PreviewEmail"), "anna.new@example.com");
    EXPECT_EQ(Session().User().UserData().Email.value_or(""), "anna.new@example.com");

    // Shown again, the window reads the new address from the user.
    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    Click("MainWindow/Header/AccountMenuButton");
    Click("MainWindow/AccountMenu/AccountButton");
    ASSERT_TRUE(Showing<AccountScreen>());
    EXPECT_EQ(Read(kWindow + "PreviewEmail"), "anna.new@example.com");
}

TEST_F(AccountScreenTest, AConfirmedAvatarBecomesTheUsersAvatarAndARefusedOneDoesNot) {
    std::atomic<int>& changes = Count(sandbox::kAccountsService, "UpdateUserImage");
    Open();
    const auto before = Session().User().GetAvatar();

    Click(kWindow + "AvatarButton");
    Click(kWindow + "AvatarPopup/Avatar2");
    ASSERT_TRUE(PromptOpen());
    const auto chosen = driver->Get<engine::ui::Image>(kWindow + "AvatarButton/Avatar", true).GetSprite();
    ASSERT_NE(chosen, nullptr);
    Confirm("not-my-password");
    EXPECT_TRUE(BoxShows("Problem", "Wrong password"));
    EXPECT_EQ(Session().User().GetAvatar(), before);
    EXPECT_EQ(driver->Get<engine::ui::Image>(kWindow + "AvatarButton/Avatar", true).GetSprite(), chosen)
        << "the window keeps showing the choice";

    Confirm(Peer::kPassword);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(BoxShows("Congratilation", "Changes updated!"));
    EXPECT_EQ(Session().User().GetAvatar(), chosen);
    ASSERT_TRUE(Session().User().UserData().Picture.has_value());
    EXPECT_FALSE(Session().User().UserData().Picture->empty());

    driver->PressBack();
    ASSERT_TRUE(Showing<MainWindow>());
    EXPECT_EQ(driver->Get<engine::ui::Image>("MainWindow/Header/UserImage", true).GetSprite(), chosen);
}

TEST_F(AccountScreenTest, EachShowRefreshesTheViewButEachChangeIsCheckedOnce) {
    std::atomic<int>& queries = Count(sandbox::kAccountsService, "IsMailAvailable");
    Open();
    for (int show = 0; show < 2; ++show) {
        driver->PressBack();
        ASSERT_TRUE(Showing<MainWindow>());
        Click("MainWindow/Header/AccountMenuButton");
        Click("MainWindow/AccountMenu/AccountButton");
        ASSERT_TRUE(Showing<AccountScreen>());
    }
    // The first show fills the address before its check listens; the later fills change nothing.
    EXPECT_EQ(queries, 0);
    driver->Get<engine::ui::InputField>(kWindow + "EmailInput").SetText("someone.else@example.com");
    Settle();
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(Read(kWindow + "EmailInputStatus"), "Done");
}

TEST_F(AccountScreenTest, TheGalleryIsNotOffered) {
    Open();
    Click(kWindow + "GalleryButton");
    EXPECT_TRUE(BoxShows("Comming Soon", "Currently this feature is available only for PCs browsers"));
}

}  // namespace
