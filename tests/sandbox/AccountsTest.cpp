/*
 * Sends requests to a running sandbox server through the shared fixture and checks how it
 * registers accounts, opens and ends sessions, changes profiles, resets passwords and slows down
 * guessing. Code 1 in a reply means success, and the other codes say why a request was refused.
 * Where a reply cannot show the effect, the tests read the server's database or outbox directly.
 * Tests of one suite share a server and its tables, so they make up fresh names and compare row
 * counts before and after instead of expecting fixed totals. The two tests that damage or rewind
 * the database sit in suites of their own, so the damage does not reach the others.
 */
#include "PeerFixture.h"

#include <algorithm>
#include <regex>
#include <thread>

#include "sandbox/Guid.h"

namespace {

using peertest::Answer;
using peertest::Ids;
using peertest::RawMember;
using sandbox::kAccountsService;
using sandbox::kGamesMetadataService;
using sandbox::kGamesService;
using sandbox::kMoneyService;

class AccountsTest : public peertest::PeerTest {
protected:
    // Reads the table directly rather than through a service. COUNT(*) yields one row with one
    // integer, hence [0][0]; std::get throws if the column ever comes back as another type.
    // Callers compare two results, since accounts from earlier tests are counted as well.
    static std::int64_t CountUsers() {
        return std::get<std::int64_t>(server->Db().Query("SELECT COUNT(*) FROM users")[0][0]);
    }

    // Name and password go as null and the headers carry the default ids, so the session id in the
    // body is the one credential the server can judge.
    static Answer LoginBySession(const std::string& sessionId) {
        return Call(kAccountsService, "Authenticate",
                    {{"ClientIp", "127.0.0.1"},
                     {"ClientVersion", "1.0.0"},
                     {"Password", nullptr},
                     {"SessionId", sessionId},
                     {"UserName", nullptr}},
                    Nobody());
    }

    // The session named in the body is also the one in the headers, so a session ends itself here.
    // It cannot be used to end one session on the authority of another.
    static Answer Logout(const Ids& ids) {
        return Call(kAccountsService, "EndSessions", {{"SessionId", ids.sessionId}, {"UserId", ids.userId}}, ids);
    }
};

// One account gets two sessions, the first from registering and the second from logging in by
// name. Ending just the second lets the last two checks tell "this session ended" from "the user's
// sessions all ended".
TEST_F(AccountsTest, RegisterLogInLogOutAndLogInAgainBySession) {
    const std::string name = UniqueName("Carla");
    const Answer registered = Register(name, name + "@example.test", "open-sesame", "IT");
    ASSERT_EQ(registered.Code(), 1) << registered.body;
    EXPECT_EQ(registered.Data()["Authenticated"], true);
    EXPECT_EQ(registered.Data()["UserData"]["Name"], name);
    EXPECT_EQ(registered.Data()["UserData"]["Email"], name + "@example.test");
    EXPECT_EQ(registered.Data()["UserData"]["CountryOfResidence"], "IT");
    EXPECT_EQ(registered.Data()["UserData"]["Picture"], nlohmann::json({137, 80, 78, 71}));
    EXPECT_EQ(registered.Data()["RegistrationGift"], 5);
    // Compared as raw text from the body, because a parsed JSON number would no longer tell 0.00
    // from 0.
    EXPECT_EQ(RawMember(registered.body, "RealMoneyStatus"), Money("0.00"));
    const Ids first = IdsOf(registered);
    EXPECT_TRUE(sandbox::IsUpperGuid(first.sessionId));

    const Answer byName = Login(name, "open-sesame");
    ASSERT_EQ(byName.Code(), 1) << byName.body;
    const Ids second = IdsOf(byName);
    EXPECT_EQ(second.userId, first.userId);
    // A login opens a new session instead of handing back the one that registration opened, which
    // is still alive at this point.
    EXPECT_NE(second.sessionId, first.sessionId);

    const Answer bySession = LoginBySession(second.sessionId);
    ASSERT_EQ(bySession.Code(), 1) << bySession.body;
    EXPECT_EQ(IdsOf(bySession).userId, first.userId);

    const Answer logout = Logout(second);
    EXPECT_EQ(logout.Code(), 1) << logout.body;
    EXPECT_EQ(logout.Data(), true);

    const Answer afterLogout = LoginBySession(second.sessionId);
    EXPECT_EQ(afterLogout.Code(), 3);
    EXPECT_EQ(afterLogout.Message(), "Session is not active");
    EXPECT_EQ(afterLogout.Data()["Authenticated"], false);
    // The same ended session is refused in two ways: code 3 when offered as a credential to
    // Authenticate, code 5 when it stands in the headers of another request.
    EXPECT_EQ(SessionData(second).Code(), 5);
    // Logging out one session leaves the others.
    EXPECT_EQ(SessionData(first).Code(), 1);
}

// One account is registered first so that the refusals have something to collide with. The count
// is taken after that registration and must be the same at the end.
TEST_F(AccountsTest, RefusedRegistrationsAndLoginsSayWhyAndChangeNothing) {
    const std::string name = UniqueName("Dario");
    const std::string mail = name + "@example.test";
    ASSERT_EQ(Register(name, mail, "right-password").Code(), 1);
    const std::int64_t users = CountUsers();

    struct Case {
        const char* what;
        Answer reply;
        int code;
        const char* message;
    };
    // The requests run here, in list order, while the vector is being built; the loop below just
    // inspects stored replies. A wrong password and an unknown user must get the same code and
    // message. The other-case entry swaps the leading D for d, so it relies on UniqueName keeping
    // its prefix in front. Entries about one fault keep the remaining fields valid and fresh, so
    // nothing else can cause the refusal.
    const std::vector<Case> cases = {
        {"wrong password", Login(name, "wrong-password"), 6, "Invalid user name or password"},
        {"unknown user", Login(UniqueName("nobody"), "right-password"), 6, "Invalid user name or password"},
        {"taken name", Register(name, UniqueName("other") + "@example.test", "another-1"), 101,
         "User name already taken"},
        {"taken name in other case", Register("d" + name.substr(1), UniqueName("other") + "@example.test", "another-1"),
         101, "User name already taken"},
        {"taken mail", Register(UniqueName("Elsa"), mail, "another-1"), 101, "Mail address already taken"},
        {"not a mail", Register(UniqueName("Elsa"), "elsa.example.test", "another-1"), 102, "Invalid mail address"},
        {"short password", Register(UniqueName("Elsa"), UniqueName("elsa") + "@example.test", "12345"), 104,
         "Password must contain at least 6 characters"},
        {"stale session", LoginBySession(sandbox::NewGuid()), 3, "Session is not active"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reply.Code(), c.code) << c.reply.body;
        EXPECT_EQ(c.reply.Message(), c.message);
        // A refusal here still carries a Data object, with Authenticated false and a null
        // SessionId, whereas an unauthorized request gets a null Data.
        EXPECT_EQ(c.reply.Data()["Authenticated"], false);
        EXPECT_TRUE(c.reply.Data()["SessionId"].is_null());
    }
    EXPECT_EQ(CountUsers(), users);
    // The right password still works after the one wrong guess above, so a single miss neither
    // locks the account nor makes it wait.
    EXPECT_EQ(Login(name, "right-password").Code(), 1);
}

// The name would close a string literal and start a new statement if it were pasted into SQL text.
// Getting it back unchanged from registration, login and both availability checks shows that these
// paths treat it as a plain value.
TEST_F(AccountsTest, QuotesAndSqlInNameAndMailAreKeptAsTyped) {
    const std::string name = "Robert'); DROP TABLE users;-- \"" + UniqueName("x");
    // Comment marks stand in for the blanks between the SQL words, so the address contains no
    // white space and is still accepted as a mail address.
    const std::string mail = "o'hara\"--;DELETE/**/FROM/**/users@" + UniqueName("x") + ".example.test";
    const Answer registered = Register(name, mail, "tables-beware");
    ASSERT_EQ(registered.Code(), 1) << registered.body;

    const Answer login = Login(name, "tables-beware");
    ASSERT_EQ(login.Code(), 1) << login.body;
    EXPECT_EQ(login.Data()["UserData"]["Name"], name);
    EXPECT_EQ(login.Data()["UserData"]["Email"], mail);
    EXPECT_EQ(Call(kAccountsService, "IsUserNameAvailable", {{"UserName", name}}, Nobody()).Data()["IsAvailable"],
              false);
    EXPECT_EQ(Call(kAccountsService, "IsMailAvailable", {{"Mail", mail}}, Nobody()).Data()["IsAvailable"], false);
    // Counting fails if the table is gone, and zero rows would mean the DELETE had run.
    EXPECT_GE(CountUsers(), 1);
}

// Text that could never be registered, such as an empty name or an address without an @, is
// reported as unavailable with code 1. It is not an error, unlike in RegisterUser, where a bad
// address gets code 102.
TEST_F(AccountsTest, AvailabilityChecks) {
    const std::string name = UniqueName("Fynn");
    ASSERT_EQ(Register(name, name + "@example.test", "fynn-pass").Code(), 1);
    struct Case {
        const char* operation;
        const char* member;
        std::string text;
        bool available;
    };
    const std::vector<Case> cases = {
        {"IsUserNameAvailable", "UserName", name, false},
        {"IsUserNameAvailable", "UserName", UniqueName("free"), true},
        {"IsUserNameAvailable", "UserName", "", false},
        {"IsMailAvailable", "Mail", name + "@example.test", false},
        {"IsMailAvailable", "Mail", UniqueName("free") + "@example.test", true},
        {"IsMailAvailable", "Mail", "not-an-address", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Answer reply = Call(kAccountsService, c.operation, {{c.member, c.text}}, Nobody());
        EXPECT_EQ(reply.Code(), 1) << reply.body;
        EXPECT_EQ(reply.Data()["IsAvailable"], c.available);
    }
}

// Looks for the password and the session id in the stored rows themselves. The session id matters
// as much as the password, because LoginBySession accepts it alone.
TEST_F(AccountsTest, SecretsAreNeverStoredInTheClear) {
    const std::string password = "plain-text-never";
    const std::string name = UniqueName("Gus");
    const Answer registered = Register(name, name + "@example.test", password);
    ASSERT_EQ(registered.Code(), 1);
    const std::string sessionId = IdsOf(registered).sessionId;

    // Turns text into the blob type the columns use, so that the hash and the password can be
    // compared as like with like.
    const auto bytes = [](const std::string& text) { return sandbox::Blob(text.begin(), text.end()); };
    const auto users = server->Db().Query("SELECT salt, password_hash FROM users WHERE name = ?", {name});
    ASSERT_EQ(users.size(), 1u);
    EXPECT_NE(std::get<sandbox::Blob>(users[0][1]), bytes(password));
    EXPECT_EQ(std::get<sandbox::Blob>(users[0][0]).size(), 16u);
    // SELECT * takes in whatever columns a table has, so a column added to one of these tables
    // later is searched too. A new table has to be added to this list by hand.
    for (const auto& table : {"sessions", "users", "outbox"}) {
        SCOPED_TRACE(table);
        // A dump of every text and blob in the table finds neither secret.
        for (const auto& row : server->Db().Query(std::string("SELECT * FROM ") + table)) {
            for (const auto& value : row) {
                // Texts and blobs are both viewed as strings so that one search serves them.
                // Integers and nulls become an empty string, in which neither secret can be found.
                const std::string text =
                    std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                    : std::holds_alternative<sandbox::Blob>(value)
                        ? std::string(std::get<sandbox::Blob>(value).begin(), std::get<sandbox::Blob>(value).end())
                        : std::string();
                EXPECT_EQ(text.find(password), std::string::npos);
                EXPECT_EQ(text.find(sessionId), std::string::npos);
            }
        }
    }
}

// A request passes only if the session in its headers is live, belongs to the user in the headers,
// and that user is also the one named in the body. The cases break these conditions in turn, and
// five operations on three services must refuse them alike.
TEST_F(AccountsTest, RequestsNeedTheLiveSessionOfTheUserTheyName) {
    const Ids alice = NewPlayer("alice", "20.00");
    const Ids bob = NewPlayer("bob", "20.00");
    // Carol's ids were valid until this logout, so they test an ended session rather than a
    // malformed one. The logout must succeed, or the last case would prove nothing.
    Ids loggedOut = NewPlayer("carol");
    ASSERT_EQ(Call(kAccountsService, "EndSessions", {{"SessionId", loggedOut.sessionId}, {"UserId", loggedOut.userId}},
                   loggedOut)
                  .Code(),
              1);

    // The headers and the UserId in the body are kept apart so that they can disagree.
    struct Case {
        const char* what;
        Ids headers;
        std::string namedUser;
    };
    // Two cases differ subtly. With Alice's own headers and Bob named, the session is good and the
    // body is wrong. With Bob's session under Alice's id, header and body agree on Alice, but the
    // session is not hers. In Ids the session comes first and the user second.
    const std::vector<Case> cases = {
        {"default ids", Nobody(), alice.userId},
        {"default ids naming the default user", Nobody(), Nobody().userId},
        {"own session, another user named", alice, bob.userId},
        {"another user's session with own id", {bob.sessionId, alice.userId}, alice.userId},
        {"no headers", {"", ""}, alice.userId},
        {"ended session", loggedOut, loggedOut.userId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer poll =
            Call(kGamesMetadataService, "GetSessionData",
                 {{"MoneyStatus", 2}, {"SessionId", c.headers.sessionId}, {"UserId", c.namedUser}}, c.headers);
        EXPECT_EQ(poll.Code(), 5) << poll.body;
        EXPECT_EQ(poll.Message(), "Not authorized");
        EXPECT_TRUE(poll.Data().is_null());

        // The amount is one that Alice and Bob could afford from their 20.00, so lack of money
        // cannot be what stops it.
        const Answer withdraw = Call(
            kMoneyService, "AddPendingWithdrawTransaction",
            {{"Amount", "10"}, {"Email", "x@example.test"}, {"FullName", "X"}, {"Id", "1"}, {"UserId", c.namedUser}},
            c.headers);
        EXPECT_EQ(withdraw.Code(), 5) << withdraw.body;
        const Answer search = Call(kGamesService, "SearchOpponents",
                                   {{"BuyIn", 1.0},
                                    {"GameId", "0763F33B-9078-4497-BB7C-664B4D8303A1"},
                                    {"MoneyStatus", 2},
                                    {"RoomSize", 2},
                                    {"UserId", c.namedUser}},
                                   c.headers);
        EXPECT_EQ(search.Code(), 5) << search.body;
        // UpdateSession and AbandonGame take their fields at the top level of the body and answer
        // there with ServerCode. They have no Data wrapper, so they go through Post and the parsed
        // json instead of Call and Code().
        const Answer report = Post(kGamesMetadataService, "UpdateSession",
                                   nlohmann::json{{"ComputerScore", 0},
                                                  {"GroupGameId", "G"},
                                                  {"UserId", c.namedUser},
                                                  {"UserScore", 1},
                                                  {"UserSessionEnded", true}}
                                       .dump(),
                                   c.headers);
        EXPECT_EQ(report.json["ServerCode"], 5) << report.body;
        EXPECT_EQ(report.json["Done"], false);
        const Answer abandon = Post(kGamesMetadataService, "AbandonGame",
                                    nlohmann::json{{"GroupGameId", "G"}, {"UserId", c.namedUser}}.dump(), c.headers);
        EXPECT_EQ(abandon.json["ServerCode"], 5) << abandon.body;
    }
    // A withdrawal that got through would have left 10.00 here.
    EXPECT_EQ(Balance(alice), Money("20.00"));
    EXPECT_EQ(Balance(bob), Money("20.00"));
}

// The registration session makes the changes while a second session stands for another device, so
// the end of the test can show which of them outlives a password change.
TEST_F(AccountsTest, ProfileUpdatesNeedTheCurrentPassword) {
    const std::string name = UniqueName("Hana");
    const Answer registered = Register(name, name + "@example.test", "first-pass");
    const Ids ids = IdsOf(registered);
    const Ids otherDevice = IdsOf(Login(name, "first-pass"));
    // Takes the fields by value because it adds the UserId to its own copy. The requests all go
    // out under the registration session.
    auto update = [&](const char* operation, nlohmann::json fields) {
        fields["UserId"] = ids.userId;
        return Call(kAccountsService, operation, fields, ids);
    };

    const std::string newMail = UniqueName("hana") + "@example.test";
    const Answer wrongMail = update("UpdateUserEmail", {{"NewMail", newMail}, {"OldPassword", "guess"}});
    EXPECT_EQ(wrongMail.Code(), 601);
    EXPECT_EQ(wrongMail.Message(), "Wrong password");
    EXPECT_EQ(update("UpdateUserImage", {{"Picture", {1, 2, 3}}, {"OldPassword", "guess"}}).Code(), 601);
    EXPECT_EQ(update("UpdateUserPassword", {{"NewPassword", "second-pass"}, {"OldPassword", "guess"}}).Code(), 601);
    // One login checks two things: the old password still works, so the refused change did
    // nothing, and the mail address is still the first one.
    EXPECT_EQ(Login(name, "first-pass").Data()["UserData"]["Email"], name + "@example.test");

    // The order matters, since each call must give the password valid at that moment. "2short" has
    // exactly six characters, the fewest allowed, and is accepted. The next call must therefore
    // give it as the old password, and its five-character "12345" fails on length with 104, not on
    // the password with 601.
    EXPECT_EQ(update("UpdateUserEmail", {{"NewMail", newMail}, {"OldPassword", "first-pass"}}).Code(), 1);
    EXPECT_EQ(update("UpdateUserImage", {{"Picture", {1, 2, 3}}, {"OldPassword", "first-pass"}}).Code(), 1);
    EXPECT_EQ(update("UpdateUserPassword", {{"NewPassword", "2short"}, {"OldPassword", "first-pass"}}).Code(), 1);
    EXPECT_EQ(update("UpdateUserPassword", {{"NewPassword", "12345"}, {"OldPassword", "2short"}}).Code(), 104);

    EXPECT_EQ(Login(name, "first-pass").Code(), 6);
    // Logging in with "2short" also shows that the refused "12345" did not replace it.
    const Answer login = Login(name, "2short");
    ASSERT_EQ(login.Code(), 1);
    EXPECT_EQ(login.Data()["UserData"]["Email"], newMail);
    EXPECT_EQ(login.Data()["UserData"]["Picture"], nlohmann::json({1, 2, 3}));
    // The new password ends the sessions the old one opened, but not the one that changed it.
    EXPECT_EQ(SessionData(otherDevice).Code(), 5);
    EXPECT_EQ(SessionData(ids).Code(), 1);
}

// Follows the reset from the request, through the mail in the outbox, to the page behind the link,
// and checks at which step the token is used up.
TEST_F(AccountsTest, PasswordResetLinkFromTheOutboxWorksOnce) {
    const std::string name = UniqueName("Ivo");
    const std::string mail = name + "@example.test";
    const Ids ids = IdsOf(Register(name, mail, "forgotten-1"));

    const Answer unknown =
        Call(kAccountsService, "SendResetPasswordMail", {{"Email", "nobody@example.test"}}, Nobody());
    EXPECT_EQ(unknown.Code(), 751);
    ASSERT_EQ(Call(kAccountsService, "SendResetPasswordMail", {{"Email", mail}}, Nobody()).Code(), 1);

    const auto outbox = server->Outbox(mail);
    // The address is unique to this test, so the one message must come from the request just made.
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0].kind, "password-reset");
    EXPECT_EQ(outbox[0].userId, ids.userId);
    const auto at = outbox[0].body.find("http://");
    ASSERT_NE(at, std::string::npos) << outbox[0].body;
    // The link runs up to the next blank. If none follows, find returns npos, the length becomes
    // huge and substr simply takes the rest of the body.
    const std::string link = outbox[0].body.substr(at, outbox[0].body.find(' ', at) - at);
    // Skips the six characters of "token=" and takes all that remains, so the token has to be the
    // last parameter in the link.
    const std::string token = link.substr(link.find("token=") + 6);

    // Opening the page must not use up the token. Nor may the refused password "123", which gets
    // 400, so that the user can try again. Only the accepted password spends it, after which the
    // page and the form both answer 404.
    EXPECT_EQ(GetPage(link).status, 200);
    const std::string resetPage = link.substr(0, link.find('?'));
    EXPECT_EQ(GetPage(resetPage, "token=" + token + "&password=123").status, 400);
    EXPECT_EQ(GetPage(resetPage, "token=" + token + "&password=remembered-2").status, 200);
    EXPECT_EQ(GetPage(link).status, 404);
    EXPECT_EQ(GetPage(resetPage, "token=" + token + "&password=third-one-3").status, 404);

    EXPECT_EQ(Login(name, "forgotten-1").Code(), 6);
    EXPECT_EQ(Login(name, "remembered-2").Code(), 1);
    // The session opened by registering ends with the reset. UpdateUserPassword, by contrast,
    // spares the session that made the change.
    EXPECT_EQ(SessionData(ids).Code(), 5);
}

// Post sends the text as it is, which allows bodies that Call would not build: cut-off JSON, a
// string where an object belongs, missing members, a number as the mail address, an array as Data.
// The failure is reported in the reply's code, while the HTTP status stays 200.
TEST_F(AccountsTest, UndecodableRequestsAreInvalidInput) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"RegisterUser", "{"},
        {"RegisterUser", R"({"Data":{"UserData":"me"}})"},
        {"RegisterUser", R"({"Data":{"Password":"secret-1"}})"},
        {"IsMailAvailable", R"({"Data":{"Mail":5}})"},
        {"EndSessions", R"({"Data":[]})"},
    };
    for (const auto& [operation, body] : cases) {
        SCOPED_TRACE(body);
        const Answer reply = Post(kAccountsService, operation, body, Nobody());
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.Code(), 4) << reply.body;
        EXPECT_TRUE(reply.Message().starts_with("Invalid request")) << reply.Message();
    }
}

// Names are compared after Unicode case folding, and white space at either end is refused
// outright. Lowering ASCII letters alone would miss the German, Greek and Kelvin-sign cases.
TEST_F(AccountsTest, NamesAreOneWhateverTheirCaseInAnyScriptAndWhiteSpaceCannotPoseAsAName) {
    // The names share one tail, so a variant differs from its registered name in case or white
    // space alone. Calling UniqueName for each would make them all different.
    const std::string tail = "-" + std::to_string(++counter);
    for (const std::string& name : {"Ärger" + tail, "Σοφία" + tail, "kim" + tail}) {
        ASSERT_EQ(Register(name, UniqueName("n") + "@example.test", "same-secret").Code(), 1) << name;
    }
    struct Case {
        std::string name;
        int code;
    };
    // Code 101 means the name folds to one already taken, 103 that it begins or ends with white
    // space. The white space includes the no-break, ideographic and em spaces and the next-line
    // control, not just the ASCII blank.
    const std::vector<Case> refused = {
        {"ärger" + tail, 101},     {"ÄRGER" + tail, 101},
        {"ΣΟΦΊΑ" + tail, 101},     {"σοφία" + tail, 101},
        {"\u212Aim" + tail, 101},  // the Kelvin sign folds to k
        {"KIM" + tail, 101},       {"kim" + tail + " ", 103},
        {" kim" + tail, 103},      {"kim" + tail + "\u00A0", 103},
        {"\u3000kim" + tail, 103}, {"kim" + tail + "\u2003", 103},
        {"\u0085kim" + tail, 103},
    };
    const std::int64_t users = CountUsers();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // A fresh mail address each time leaves the name as the sole reason for refusal. The
        // availability check must agree with registration, whichever of the two codes applies.
        const Answer reply = Register(c.name, UniqueName("n") + "@example.test", "other-secret");
        EXPECT_EQ(reply.Code(), c.code) << reply.body;
        EXPECT_EQ(Call(kAccountsService, "IsUserNameAvailable", {{"UserName", c.name}}, Nobody()).Data()["IsAvailable"],
                  false);
    }
    EXPECT_EQ(CountUsers(), users);
    // White space inside a name is part of it; other scripts' letters stay as typed.
    const Answer inner = Register("kim " + tail, UniqueName("n") + "@example.test", "other-secret");
    ASSERT_EQ(inner.Code(), 1) << inner.body;
    EXPECT_EQ(inner.Data()["UserData"]["Name"], "kim " + tail);
    // Logging in, a name is the same in any case.
    const Answer login = Login("äRGER" + tail, "same-secret");
    ASSERT_EQ(login.Code(), 1) << login.body;
    // The account answers with the spelling it was registered under, not the one typed at login:
    // "äRGER" comes in, "Ärger" comes back.
    EXPECT_EQ(login.Data()["UserData"]["Name"], "Ärger" + tail);
}

// Both limits count characters: at least 6 and at most 256. The cases sit on either side of each
// limit.
TEST_F(AccountsTest, PasswordLengthCountsCharactersNotBytes) {
    struct Case {
        std::string password;
        int code;
    };
    // Five letters of two bytes each are five characters; six are enough.
    std::string longest;
    // Builds 256 characters in 512 bytes, which a limit counted in bytes would refuse.
    for (int i = 0; i < 256; ++i) {
        longest += "é";
    }
    // "ж文字🙂é" is five characters in 14 bytes, so counting bytes would accept it. Counting UTF-16
    // units would too, since the emoji takes two of them and makes six. Adding one plain "a"
    // brings it to six characters, and it passes.
    const std::vector<Case> cases = {
        {"äöüßé", 104},         {"ж文字🙂é", 104},    {"äöüßéà", 1},
        {"ж文字🙂éa", 1}, {std::string(256, 'a'), 1}, {std::string(257, 'a'), 104},
        {longest, 1},           {longest + "é", 104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        const std::string name = UniqueName("Pia");
        EXPECT_EQ(Register(name, name + "@example.test", c.password).Code(), c.code);
    }
}

// Tries the limit and one element beyond it, both when registering and when updating: 262,144 is
// accepted and 262,145 is refused.
TEST_F(AccountsTest, PicturesAboveTheLargestSizeAreRefusedAndChangeNothing) {
    constexpr std::size_t kLargest = 256 * 1024;
    const std::string name = UniqueName("Quin");
    const std::string mail = name + "@example.test";
    // Both attempts use the same name and mail, so the second can succeed only if the refused
    // first one left no account behind. Registered pictures are filled with 7 and updated ones
    // with 9, so a first element tells which picture is stored.
    const auto registration = [&](std::size_t pictureSize) {
        return Call(kAccountsService, "RegisterUser",
                    {{"EmailAddress", mail},
                     {"Password", "quin-secret"},
                     {"UserData", {{"Email", mail}, {"Name", name}, {"Picture", std::vector<int>(pictureSize, 7)}}}},
                    Nobody());
    };
    const Answer tooBig = registration(kLargest + 1);
    EXPECT_EQ(tooBig.Code(), 4) << tooBig.Message();
    EXPECT_EQ(tooBig.Message(), "Picture is too big");
    const Answer registered = registration(kLargest);
    ASSERT_EQ(registered.Code(), 1) << registered.Message();

    const Ids ids = IdsOf(registered);
    const auto update = [&](std::size_t pictureSize) {
        return Call(
            kAccountsService, "UpdateUserImage",
            {{"OldPassword", "quin-secret"}, {"Picture", std::vector<int>(pictureSize, 9)}, {"UserId", ids.userId}},
            ids);
    };
    EXPECT_EQ(update(kLargest + 1).Code(), 4);
    // Still 7, so the refused update kept the registered picture.
    EXPECT_EQ(Login(name, "quin-secret").Data()["UserData"]["Picture"][0], 7);
    EXPECT_EQ(update(kLargest).Code(), 1);
    EXPECT_EQ(Login(name, "quin-secret").Data()["UserData"]["Picture"][0], 9);
}

// The server's clock moves only when the test advances it, so the waits are exact and the test
// takes no real minute.
TEST_F(AccountsTest, WrongPasswordsMakeTheNextLoginWaitLongerAndLonger) {
    const std::string name = UniqueName("Rolf");
    ASSERT_EQ(Register(name, name + "@example.test", "rolf-secret").Code(), 1);
    const std::string bystander = UniqueName("Sara");
    ASSERT_EQ(Register(bystander, bystander + "@example.test", "sara-secret").Code(), 1);

    // Eighty guesses within a minute: only the first few are even checked.
    int checked = 0;
    for (int i = 0; i < 80; ++i) {
        // A guess that was checked and one turned away unchecked share code 6. The message alone
        // tells them apart, so that is what gets counted.
        const Answer reply = Login(name, "guess-" + std::to_string(i));
        ASSERT_EQ(reply.Code(), 6) << reply.body;
        ASSERT_EQ(reply.Data()["Authenticated"], false);
        if (reply.Message() == "Invalid user name or password") {
            ++checked;
        } else {
            ASSERT_TRUE(reply.Message().starts_with("Too many failed logins. Try again in ")) << reply.Message();
        }
        // Three seconds pass after every fourth guess: 20 steps for 80 guesses, 60 seconds in all.
        if (i % 4 == 3) {
            Advance(std::chrono::seconds(3));
        }
    }
    // Five tries are free, which gives the lower bound. The upper bound shows that the waits grow:
    // if they never exceeded three seconds, at least one guess would be checked after each of the
    // 19 steps that more guesses follow, well over ten.
    EXPECT_GE(checked, 5);
    EXPECT_LE(checked, 10);

    // The 81st waits, even with the right password; another account does not.
    const Answer waits = Login(name, "rolf-secret");
    EXPECT_EQ(waits.Code(), 6);
    EXPECT_EQ(waits.Data()["Authenticated"], false);
    std::smatch match;
    const std::string message = waits.Message();
    // The number of seconds is read from the message because the test goes on to wait exactly that
    // long. The optional s allows for "1 second".
    ASSERT_TRUE(std::regex_search(message, match, std::regex(R"(Try again in (\d+) seconds?)"))) << message;
    const int wait = std::stoi(match.str(1));
    EXPECT_GE(wait, 8);
    // Both accounts log in from the same test process, so the wait belongs to the account and not
    // to the sender.
    EXPECT_EQ(Login(bystander, "sara-secret").Code(), 1);

    Advance(std::chrono::seconds(wait - 1));
    // One second is left. The first 37 characters of the earlier message are its text up to the
    // number, to which the singular "1 second" is added. That the count went down as announced
    // also shows that asking during a wait does not lengthen it.
    EXPECT_EQ(Login(name, "rolf-secret").Message(), waits.Message().substr(0, 37) + "1 second");
    Advance(std::chrono::seconds(1));
    EXPECT_EQ(Login(name, "rolf-secret").Code(), 1);
    // A login that succeeded forgets the guesses before it.
    for (int i = 0; i < 4; ++i) {
        // Four misses stay below the five free tries. Had the earlier ones still counted, one of
        // these would have met a wait.
        EXPECT_EQ(Login(name, "guess").Message(), "Invalid user name or password");
    }
}

// Sixteen guesses race for the five free tries. If the server looked at the count and raised it in
// separate steps, several threads could pass on the same count and more than five would be
// checked.
TEST_F(AccountsTest, GuessesSentSideBySideWaitTheirTurnToo) {
    const std::string name = UniqueName("Tom");
    ASSERT_EQ(Register(name, name + "@example.test", "tom-secret").Code(), 1);
    constexpr int kGuesses = 16;
    std::vector<Answer> replies(kGuesses);
    std::vector<std::thread> senders;
    for (int i = 0; i < kGuesses; ++i) {
        // The vector already has its full size, so each thread writes to its own element and needs
        // no lock. The index is captured by value because the loop variable moves on while the
        // threads run.
        senders.emplace_back([&, i] { replies[i] = Login(name, "guess-" + std::to_string(i)); });
    }
    for (auto& sender : senders) {
        sender.join();
    }
    // The clock stands still: the five free tries are checked, whichever they are, and no more.
    EXPECT_EQ(std::ranges::count_if(
                  replies, [](const Answer& reply) { return reply.Message() == "Invalid user name or password"; }),
              5);
    EXPECT_EQ(std::ranges::count_if(replies, [](const Answer& reply) { return reply.Code() == 6; }), kGuesses);
}

}  // namespace

namespace {

// A suite of its own: it breaks its peer's database.
class BrokenStoreTest : public peertest::PeerTest {};

// Without the outbox table the reset mail cannot be stored, so the operation fails partway. It
// must then leave no row in password_resets for a mail that was never written.
TEST_F(BrokenStoreTest, AFailingStatementRollsTheOperationBackAndSaysOnlyThatItFailed) {
    const std::string name = UniqueName("Jon");
    ASSERT_EQ(Register(name, name + "@example.test", "jon-secret").Code(), 1);
    server->Db().Execute("DROP TABLE outbox");

    const Answer reply = Call(kAccountsService, "SendResetPasswordMail", {{"Email", name + "@example.test"}}, Nobody());
    // Unlike a body that cannot be decoded, a failure inside the server shows in the HTTP status
    // too. The message is the general one and does not name the table or the statement.
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.Code(), 2);
    EXPECT_EQ(reply.Message(), "Internal error");
    EXPECT_TRUE(server->Db().Query("SELECT * FROM password_resets").empty());
    // The server keeps serving operations that do not need the missing table.
    EXPECT_EQ(Login(name, "jon-secret").Code(), 1);
}

}  // namespace

namespace {

// A suite of its own: it takes its peer's database back to before names were folded.
class LegacyNamesTest : public peertest::PeerTest {};

// Recreates an older database that holds two names differing only in the case of a non-ASCII
// letter, then starts the server on it. Both accounts must survive, and the folded name must count
// as taken from then on.
TEST_F(LegacyNamesTest, NamesThatFoldAlikeFromBeforeKeepTheirAccountsAndNoThirdJoinsThem) {
    const std::string name = "Ärger-" + std::to_string(++counter);
    // In UTF-8 "Ä" takes two bytes, so substr(2) drops just that letter. Further down substr(6)
    // drops the whole of "Ärger", two bytes and four, and leaves the dash and number.
    const std::string lower = "ä" + name.substr(2);
    ASSERT_EQ(Register(name, UniqueName("a") + "@example.test", "first-secret").Code(), 1);
    // The server must be stopped before the test changes its database file. The block below closes
    // the test's own connection again before the server starts.
    server->Stop();
    {
        // As the schema was: names unique only under ASCII case, so both could register.
        sandbox::Database db(localPeer->Folder() / "peer");
        // The index goes first, since a column that is still indexed may refuse to be dropped.
        db.Execute("DROP INDEX users_by_name_key");
        db.Execute("ALTER TABLE users DROP COLUMN name_key");
        db.Execute("DROP TABLE throttles");
        // The second account copies the salt and hash of the first, so "first-secret" opens both.
        // Its creation time is one later, which makes it the younger of the two.
        db.Execute(
            "INSERT INTO users (id, name, email, salt, password_hash, created) "
            "SELECT ?, ?, ?, salt, password_hash, created + 1 FROM users WHERE name = ?",
            {sandbox::NewGuid(), lower, UniqueName("b") + "@example.test", name});
        // Marks the file as being at the older version, which the server then finds when it
        // starts.
        db.SetSchemaVersion(2);
    }
    server->Start();

    // A name typed exactly as stored reaches its own account, even though the two fold alike.
    for (const std::string& typed : {name, lower}) {
        SCOPED_TRACE(typed);
        const Answer login = Login(typed, "first-secret");
        ASSERT_EQ(login.Code(), 1) << login.body;
        EXPECT_EQ(login.Data()["UserData"]["Name"], typed);
    }
    // "ÄRGER" is neither stored spelling, and it must reach the account created first. Registering
    // it is refused as taken.
    EXPECT_EQ(Login("ÄRGER" + name.substr(6), "first-secret").Data()["UserData"]["Name"], name);
    EXPECT_EQ(Register("ÄRGER" + name.substr(6), UniqueName("c") + "@example.test", "third-secret").Code(), 101);
}

}  // namespace
