/*
 * Takes the sign-up form from its first field to the main window against a local peer, and checks
 * each field's status, the create button and what reaches the server. A test usually calls
 * OpenForm, then Fill with a Form whose defaults pass the checks, and then changes one thing. The
 * fixture counts RegisterUser calls for all tests and passes each call to registerHook, which a
 * test sets to hold, replace or alter the reply. Name and email are also checked by requests to
 * the peer while the player types, so several tests control when and how those are answered.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "client/core/Globals.h"
#include "client/ui/account/CountryItem.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/cashier/RegistrationBonusWindow.h"
#include "engine/Prefs.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/Image.h"
#include "support/WebTestSupport.h"

namespace {

using accounttest::MenuRoad;

const std::string kWindow = "RegistrationWindow/";
// Built from kWindow, which has to stay above it: strings at namespace scope in one file are
// initialised from top to bottom.
const std::string kCreate = kWindow + "CreateAccountButton";
constexpr const char* kGoodPassword = "abcd1234!xyz";

// The defaults pass the form's checks, so a test changes just the field it is about.
struct Form {
    std::string name = "newplayer";
    std::string email = "new.player@example.com";
    std::string repeatEmail = "new.player@example.com";
    std::string password = kGoodPassword;
    std::string repeatPassword = kGoodPassword;
    std::string country = "Israel";
    bool terms = true;
};

// Holds the calls that wait on it; opens when the test ends, so that a failed check leaves no
// server thread waiting.
struct Hold : support::Gate {
    // Runs when the test body ends, before the fixture's client and peer are destroyed.
    ~Hold() { Open(); }
};

class RegistrationWindowTest : public MenuRoad {
public:
    // The hook goes in before a client starts and looks at registerHook on each call, so a test
    // may set registerHook at any point before it clicks the create button. With none set it
    // returns nullopt, and the peer answers for itself.
    RegistrationWindowTest() {
        registrations = &Count(sandbox::kAccountsService, "RegisterUser",
                               [this](const sandbox::Call& call, const sandbox::Handler& real) {
                                   return registerHook ? registerHook(call, real) : std::nullopt;
                               });
    }

    void OpenForm() {
        Start();
        Click("LoginWindow/SignUpButton");
        ASSERT_TRUE(Showing<RegistrationWindow>());
    }

    // Type does not clear a field, so this expects a form that was just opened. Each step settles,
    // so the availability checks for name and email are answered by the time it returns. The
    // agreement is a toggle that starts off, and one click accepts it.
    void Fill(const Form& form) {
        Type(kWindow + "LoginInput", form.name);
        Type(kWindow + "EmailInput", form.email);
        Type(kWindow + "RepeatEmailInput", form.repeatEmail);
        Type(kWindow + "PasswordInput", form.password);
        Type(kWindow + "RepeatPasswordInput", form.repeatPassword);
        Click(kWindow + "CountryChoser");
        Click(kWindow + "CountryPopup/" + form.country);
        if (form.terms) Click(kWindow + "Agreement");
    }

    // Status("LoginInput") reads "RegistrationWindow/LoginInputStatus": each status text is named
    // after its field.
    std::string Status(const std::string& field) { return Read(kWindow + field + "Status"); }

    // The user id of the account the form made.
    std::string SignUp(const Form& form = {}) {
        OpenForm();
        Fill(form);
        EXPECT_TRUE(Interactable(kCreate));
        Click(kCreate);
        // Empty when the sign-up left no user in the session.
        return Session().GetUserID().value_or("");
    }

    // Answers a registration with the peer's reply, its gift changed.
    static Hook GiftOf(double gift) {
        // The real handler runs first, so the peer does create the account; just the gift in the
        // reply's JSON is replaced before the client sees it.
        return [gift](const sandbox::Call& call, const sandbox::Handler& real) {
            sandbox::Reply reply = real(call);
            nlohmann::json body = nlohmann::json::parse(reply.body);
            body["Data"]["RegistrationGift"] = gift;
            reply.body = body.dump();
            return std::optional<sandbox::Reply>(reply);
        };
    }

    // Points at the counter returned by Count. It is atomic because the server's threads raise it
    // while the test reads it.
    std::atomic<int>* registrations = nullptr;
    Hook registerHook;
};

TEST_F(RegistrationWindowTest, ANewPlayerSignsUpAndLandsOnTheMainWindowWithTheBalance) {
    OpenForm();
    // The avatar is picked before the form is filled, so its choice also has to survive the typing
    // that follows.
    Click(kWindow + "AvatarButton");
    Click(kWindow + "AvatarPopup/Avatar3");
    EXPECT_FALSE(driver->IsShown(kWindow + "AvatarPopup"));
    Fill(Form{});
    // The picker shows the chosen row's flag and name.
    EXPECT_FALSE(driver->IsShown(kWindow + "CountryPopup"));
    EXPECT_EQ(Read(kWindow + "CountryChoser/Name"), "Israel");
    // Compared with the sprite of the row itself, so the test does not depend on which picture
    // Israel has.
    EXPECT_EQ(driver->Get<engine::ui::Image>(kWindow + "CountryChoser/Flag").GetSprite(),
              driver->Get<engine::ui::Image>(kWindow + "CountryPopup/Israel/Flag", true).GetSprite());
    EXPECT_EQ(ColourOf(kWindow + "CountryUnderBar"), Tarnwick::Globals::SUCCESS_COLOR);
    ASSERT_TRUE(Interactable(kCreate));
    Click(kCreate);

    ASSERT_TRUE(Showing<MainWindow>());
    EXPECT_EQ(*registrations, 1);
    EXPECT_TRUE(Session().IsLogged());
    EXPECT_EQ(Read("MainWindow/Header/UserName"), "newplayer");
    EXPECT_EQ(Read("MainWindow/Header/CountryName"), "IL");
    // The peer grants a registration gift, so the bonus offer is on top.
    EXPECT_TRUE(Windows().GetGameObject().GetComponentInChildren<RegistrationBonusWindow>(true)->IsActiveAndEnabled());
    // A registration neither stores nor deletes a session id, nor the remember-me choice.
    EXPECT_FALSE(client->device.Prefs().HasKey("session_id"));
    EXPECT_FALSE(client->device.Prefs().HasKey("remember_me"));

    const std::string userId = Session().GetUserID().value_or("");
    peer.Server().Credit(userId, *engine::Decimal::Parse("3.25"));
    // Moves the clock past the next balance poll, which picks up the credit made after the
    // sign-up.
    client->Advance(5.5);
    EXPECT_EQ(Read("MainWindow/Header/AvailableMoney"), "3.25");
    EXPECT_TRUE(driver->IsShown("MainWindow/Header/AvailableMoney"));

    // The chosen avatar went as a JPEG picture.
    const std::vector<std::uint8_t> picture = peer.Server().Accounts().ProfileOf(userId).picture;
    // The next two checks index the first two bytes, so a shorter picture must end the test here.
    ASSERT_GE(picture.size(), 2u);
    // FF D8 is the marker that opens a JPEG stream.
    EXPECT_EQ(picture[0], 0xFF);
    EXPECT_EQ(picture[1], 0xD8);
    engine::DecodeResult decoded = engine::ImageCodec::Decode(picture);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.width, 64);
    // Index 32 * 64 + 32 = 2080 is column 32 of row 32, the middle of a picture 64 pixels wide.
    // JPEG is lossy, so blue may lie anywhere from 188 to 212.
    EXPECT_NEAR(decoded.image.pixels[32 * 64 + 32].b, 200, 12) << "the third preset is blue";
}

TEST_F(RegistrationWindowTest, ATakenNameIsRefusedBeforeAnythingIsSent) {
    peer.AddUser("takenname");
    OpenForm();
    Form form;
    form.name = "takenname";
    Fill(form);
    EXPECT_EQ(Status("LoginInput"), "User name already taken");
    EXPECT_EQ(ColourOf(kWindow + "LoginInputStatus"), Tarnwick::Globals::ERROR_COLOR);
    EXPECT_EQ(ColourOf(kWindow + "LoginInputUnderbar"), Tarnwick::Globals::ERROR_COLOR);
    EXPECT_FALSE(Interactable(kCreate));
    EXPECT_EQ(driver->Click(kCreate), nullptr);
    // Gives a request that was sent by mistake time to reach the peer, so that the count of 0
    // below means something.
    Settle();
    EXPECT_EQ(*registrations, 0);
    EXPECT_TRUE(Showing<RegistrationWindow>());
}

TEST_F(RegistrationWindowTest, AnAnswerForANameNoLongerInTheFieldIsIgnored) {
    peer.AddUser("takenname");
    support::Gate hold;
    Count(sandbox::kAccountsService, "IsUserNameAvailable",
          [&hold](const sandbox::Call& call, const sandbox::Handler&) {
              // Just the question about "freename" waits; other names, such as the default one and
              // "takenname", are answered at once. That makes the later question's answer arrive
              // first. The quotes match the name as a whole JSON string.
              if (call.body.find("\"freename\"") != std::string::npos) hold.Wait();
              return std::optional<sandbox::Reply>();
          });
    OpenForm();
    // The form starts out complete, so when the button goes off below, the name is the reason.
    Fill(Form{});
    ASSERT_TRUE(Interactable(kCreate));
    // "freename" is still being asked about when the player types a taken name over it.
    const std::string field = kWindow + "LoginInput";
    // Set and typed through the driver, because Retype settles and would wait for the held answer
    // before the second name could be typed.
    driver->Get<engine::ui::InputField>(field).SetText("");
    driver->Type(field, "freename");
    driver->Get<engine::ui::InputField>(field).SetText("");
    driver->Type(field, "takenname");
    // Waits for this one status instead of for all requests, as the one for "freename" is still
    // open.
    client->Settle([&] { return Status("LoginInput") == "User name already taken"; });
    ASSERT_EQ(Status("LoginInput"), "User name already taken");
    EXPECT_FALSE(Interactable(kCreate));

    hold.Open();
    // The late answer, that "freename" is available, reaches the client here and must not change
    // the status of the name now in the field.
    Settle();
    EXPECT_EQ(Status("LoginInput"), "User name already taken");
    EXPECT_EQ(ColourOf(kWindow + "LoginInputStatus"), Tarnwick::Globals::ERROR_COLOR);
    EXPECT_FALSE(Interactable(kCreate)) << "the free answer was for another name";

    // Asked again with the gate open, the same name is accepted, which shows that it really was
    // free.
    Retype(field, "freename");
    EXPECT_EQ(Status("LoginInput"), "Done");
    EXPECT_TRUE(Interactable(kCreate));
}

TEST_F(RegistrationWindowTest, AnAvailabilityCheckThatFailsSaysSoOnItsField) {
    // While this is empty the peer answers by itself; once set, both availability checks get this
    // reply.
    std::optional<sandbox::Reply> failure;
    auto failing = [&failure](const sandbox::Call&, const sandbox::Handler&) { return failure; };
    Count(sandbox::kAccountsService, "IsUserNameAvailable", failing);
    Count(sandbox::kAccountsService, "IsMailAvailable", failing);
    OpenForm();
    const Form form;
    Fill(form);
    ASSERT_TRUE(Interactable(kCreate));
    // The two texts differ, so going from one to the other is an edit that makes the form ask the
    // peer again.
    struct Case {
        const char* field;
        std::string other;
        std::string good;
    };
    const std::vector<Case> fields = {{"LoginInput", "othername", form.name},
                                      {"EmailInput", "other@example.com", form.email}};
    // An HTTP error, a body that does not decode, and the literal null, which decodes to no reply.
    const std::vector<sandbox::Reply> failures = {{500, "busy"}, {200, R"({"Data":{"IsAvailable":)"}, {200, "null"}};
    for (const Case& c : fields) {
        for (const sandbox::Reply& reply : failures) {
            SCOPED_TRACE(std::string(c.field) + " / " + std::to_string(reply.status) + " " + reply.body);
            // The helpers have settled by now, so no availability check is under way while the
            // value that the hooks read changes.
            failure = reply;
            Retype(kWindow + c.field, c.other);
            EXPECT_EQ(Status(c.field), RegistrationWindow::CheckFailedText);
            EXPECT_EQ(ColourOf(kWindow + c.field + "Status"), Tarnwick::Globals::ERROR_COLOR);
            EXPECT_EQ(ColourOf(kWindow + c.field + "Underbar"), Tarnwick::Globals::ERROR_COLOR);
            EXPECT_FALSE(Interactable(kCreate));
            // The server is back: the next edit asks again.
            failure.reset();
            Retype(kWindow + c.field, c.good);
            EXPECT_EQ(Status(c.field), "Done");
            EXPECT_TRUE(Interactable(kCreate));
        }
    }
}

TEST_F(RegistrationWindowTest, TheLoadingPopupTakesEveryClickAndTheBackKeyWhileTheSignUpIsHeld) {
    Hold hold;
    registerHook = [&hold](const sandbox::Call&, const sandbox::Handler&) {
        hold.Wait();
        return std::optional<sandbox::Reply>();
    };
    OpenForm();
    Fill(Form{});
    ASSERT_TRUE(Interactable(kCreate));
    // MenuRoad's Click would settle and so wait for the held registration.
    driver->Click(kCreate);
    // Ends as soon as the call is counted, or after 20 rounds, when the ASSERT below reports that
    // none came.
    for (int i = 0; i < 20 && *registrations == 0; ++i) client->Settle([&] { return *registrations > 0; });
    ASSERT_EQ(*registrations, 1);
    for (const std::string& path : {kWindow + "LoginButton", kCreate, kWindow + "Agreement", kWindow + "TermsButton"}) {
        EXPECT_EQ(driver->Click(path), nullptr) << path;
    }
    driver->PressBack();
    // A fixed number of steps lets the back key take effect; settling would wait for the held
    // reply.
    driver->Step(2);
    EXPECT_EQ(Windows().CurrentItem(), &Window<RegistrationWindow>());
    EXPECT_TRUE(Window<RegistrationWindow>().GetGameObject().ActiveSelf());
    EXPECT_FALSE(Window<LoginWindow>().GetGameObject().ActiveSelf());

    hold.Open();
    EXPECT_TRUE(Showing<MainWindow>()) << "the held reply still lands";
    // The click on the create button under the popup sent no second registration.
    EXPECT_EQ(*registrations, 1);
    EXPECT_TRUE(Session().IsLogged());
}

TEST_F(RegistrationWindowTest, TheButtonFollowsEveryCheck) {
    OpenForm();
    Form form;
    form.terms = false;
    Fill(form);
    EXPECT_FALSE(Interactable(kCreate)) << "terms not accepted";
    Click(kWindow + "Agreement");
    EXPECT_TRUE(Interactable(kCreate));
    Click(kWindow + "Agreement");
    EXPECT_FALSE(Interactable(kCreate));
    // Accepted again, so from here on the button depends on the text fields alone.
    Click(kWindow + "Agreement");

    Retype(kWindow + "LoginInput", "ab");
    EXPECT_EQ(Status("LoginInput"), "User name must contain at least 4 letters");
    EXPECT_FALSE(Interactable(kCreate));
    Retype(kWindow + "LoginInput", "newplayer");
    EXPECT_TRUE(Interactable(kCreate));

    // A new address re-checks the repeat, which still holds the old one.
    Retype(kWindow + "EmailInput", "other@example.com");
    // The repeat field was not touched: the edit of the address alone changed its status.
    EXPECT_EQ(Status("RepeatEmailInput"), "Email Not Equal");
    EXPECT_FALSE(Interactable(kCreate));
    // While the address is invalid the repeat keeps its status.
    Retype(kWindow + "EmailInput", "other@example");
    EXPECT_EQ(Status("EmailInput"), "Invalid email address");
    EXPECT_EQ(Status("RepeatEmailInput"), "Email Not Equal");
    Retype(kWindow + "EmailInput", form.email);
    // With the first address back, the untouched repeat matches again.
    EXPECT_EQ(Status("RepeatEmailInput"), "Done");
    EXPECT_TRUE(Interactable(kCreate));

    // A new password re-checks the repeat too.
    Retype(kWindow + "PasswordInput", "abcdefgh");
    EXPECT_EQ(Status("RepeatPasswordInput"), "Passwords do not match");
    EXPECT_FALSE(Interactable(kCreate));
    Retype(kWindow + "RepeatPasswordInput", "abcdefgh");
    EXPECT_TRUE(Interactable(kCreate));
}

TEST_F(RegistrationWindowTest, ThePasswordShowsItsRuleOrItsStrength) {
    struct Case {
        const char* password;
        const char* status;
        float fill;
        bool accepted;
    };
    // Length is checked before spaces: "ab de" has 5 characters and gets the length message, while
    // "abc de" has 6 and gets the one about spaces. A refused password fills the bar completely in
    // the error colour. An accepted one fills it by strength, from 0.2 for "abcdef" to 1.0 for
    // kGoodPassword. Strength does not decide acceptance, as "......" is accepted at 0.0.
    const std::vector<Case> cases = {
        {"abcde", "Password must contain at least 6 characters", 1.0f, false},
        {"ab de", "Password must contain at least 6 characters", 1.0f, false},
        {"abc de", "Password cannot contain spaces", 1.0f, false},
        {"abcdef", "Done", 0.2f, true},
        {"abcd1234", "Done", 0.6f, true},
        {kGoodPassword, "Done", 1.0f, true},
        {"......", "Done", 0.0f, true},
    };
    OpenForm();
    const std::string bar = kWindow + "PasswordInputUnderbar";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        Retype(kWindow + "PasswordInput", c.password);
        EXPECT_EQ(Status("PasswordInput"), c.status);
        EXPECT_FLOAT_EQ(driver->Get<engine::ui::Image>(bar, true).FillAmount(), c.fill);
        const engine::Color colour = c.accepted ? Tarnwick::Globals::SUCCESS_COLOR : Tarnwick::Globals::ERROR_COLOR;
        EXPECT_EQ(ColourOf(bar), colour);
        EXPECT_EQ(ColourOf(kWindow + "PasswordInputStatus"), colour);
    }
    // Emptied, the field asks for a password and leaves the bar as it was.
    driver->Get<engine::ui::InputField>(kWindow + "PasswordInput").SetText("");
    EXPECT_EQ(Status("PasswordInput"), "Required");
    // The 0.0 is what the last row, "......", left behind, so this check depends on that row
    // staying last.
    EXPECT_FLOAT_EQ(driver->Get<engine::ui::Image>(bar, true).FillAmount(), 0.0f);
}

TEST_F(RegistrationWindowTest, ARefusalShowsTheServersMessageAndTheButtonComesBack) {
    // The reply is made up here and the peer's own handler does not run, so no account is created.
    registerHook = [](const sandbox::Call&, const sandbox::Handler&) {
        return std::optional<sandbox::Reply>(
            sandbox::Reply{200, R"({"Data":null,"ServerCode":104,"Message":"The password is too weak"})"});
    };
    OpenForm();
    Fill(Form{});
    Click(kCreate);
    EXPECT_TRUE(Showing<RegistrationWindow>());
    EXPECT_FALSE(Session().IsLogged());
    engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
    // The box is dereferenced below, so the test must stop here if there is none.
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->GetGameObject().ActiveSelf());
    EXPECT_EQ(box->Message->GetText(), "The password is too weak");
    // The player closes the box first; the form behind it has to be usable again afterwards.
    box->OnOkButton();
    EXPECT_TRUE(Interactable(kCreate));
    EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
}

TEST_F(RegistrationWindowTest, AGiftOfOneCentOpensTheMainWindowWithoutTheOffer) {
    // Set before SignUp, which sends the registration as its last step. With the peer's own gift
    // the offer does open, as the first test shows; 0.01 is too little for it.
    registerHook = GiftOf(0.01);
    SignUp();
    ASSERT_TRUE(Showing<MainWindow>());
    EXPECT_FALSE(Windows().GetGameObject().GetComponentInChildren<RegistrationBonusWindow>(true)->IsActiveAndEnabled());
}

TEST_F(RegistrationWindowTest, ACountryMissingFromTheCodeTableSendsNoCode) {
    OpenForm();
    // A row whose name the code table does not know.
    driver->Get<Tarnwick::UI::CountryItem>(kWindow + "CountryPopup/Israel", true).Name = "Atlantis";
    // Fill still clicks the row at "CountryPopup/Israel": the object keeps its path, and just the
    // name it hands to the form has changed.
    Fill(Form{});
    EXPECT_EQ(Read(kWindow + "CountryChoser/Name"), "Atlantis");
    Click(kCreate);
    ASSERT_TRUE(Showing<MainWindow>());
    // The sign-up goes through without a country: the profile holds an empty one, and so does the
    // header.
    EXPECT_EQ(peer.Server().Accounts().ProfileOf(Session().GetUserID().value_or("")).country, "");
    EXPECT_EQ(Read("MainWindow/Header/CountryName"), "");
}

}  // namespace
