/*
 * Runs the VelmoraServices operations on a simulated device and checks what reaches the server,
 * what reaches the callback and how often the progress popup is shown and hidden. A table of
 * golden cases fixes the path, body and headers of the requests; further tests cover operations
 * that cannot be built, a missing client address, refusals, overlapping operations and logging.
 * The login state and the count of popups in flight are read through static members of
 * VelmoraServices, so tests set the login state they need before starting an operation. The
 * fixture's shown and hidden counters are reset wherever a test loops over cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "client/catalogue/NetworkManager.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/web/DeviceWebClient.h"
#include "support/PlatformStubTest.h"

namespace {

using support::DefaultSession;
using support::DefaultUser;
using support::Seen;

// Has no braces of its own, so it can be spliced in at the start of an envelope, between the
// members of a bare report, or inside braces as the whole Data.
constexpr const char* Flags = R"("IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false)";
// Used for operations whose Data is a bool, where the table's default reply would carry null.
constexpr const char* TrueReply = R"({"Data":true,"ServerCode":1,"Message":""})";
// Carries all six members because UpdateSessionResponseMessage does not decode when one of them is
// missing.
constexpr const char* UpdateSessionReply =
    R"({"Done":true,"GameEnded":false,"AllUsersWinningStatuses":[],"AllUsersScores":[],"ServerCode":1,"GameCanceled":false})";

// The enveloped body of a request record.
std::string Enveloped(const std::string& data) { return std::string("{") + Flags + R"(,"Data":)" + data + "}"; }

// Counts the callbacks of an operation, whatever its reply type.
struct Calls {
    // Also counts a callback that was given nullopt, so it shows that the operation called back,
    // not that it succeeded.
    int count = 0;
    template <class T>
    ReplyCallback<T> Of() {
        // The callback holds a pointer to this Calls, which must therefore outlive the operation.
        // The tests keep it on the stack and Run the task before it goes out of scope.
        return [this](std::optional<T>) { ++count; };
    }
};

// Short name for the reply envelope, to keep the tables below readable.
template <class T>
using Env = ResponseData<T>;

// One operation with the request it must produce. The body is compared as text, so member order,
// escaping and nulls all count. The start function receives the counter as an argument because the
// table is static while each run needs a fresh count.
struct Golden {
    const char* name;
    bool loggedIn;
    std::function<engine::Task(Calls&)> start;
    const char* path;
    std::string body;
    // Whether the operation opens the progress popup, which is expected to be shown once or not at
    // all.
    bool popup;
    const char* reply = nullptr;  // null: an empty envelope with code 1
};

// Id is left unset on purpose of the table: the RegisterUser body expects "Id":null inside
// UserData.
UserData SignUpData() {
    UserData data;
    data.Name = "ann";
    data.Email = "ann@example.com";
    data.CountryOfResidence = "IL";
    data.Picture = std::vector<std::uint8_t>{255, 216};
    return data;
}

// The table is built once, on the first call. When adding a case, write the members of Data sorted
// by name, unset ones as null and each slash as \/; for instance pw/1 is expected as pw\/1.
// AbandonGame and UpdateUserSession are the two without an envelope, so their flags stand among
// the record's members.
const std::vector<Golden>& GoldenCases() {
    using V = VelmoraServices;
    static const std::vector<Golden> cases = {
        {"ResetPassword", false, [](Calls& c) { return V::ResetPassword("ann@example.com", c.Of<Env<std::string>>()); },
         "/UserAcountsServices.svc/SendResetPasswordMail", Enveloped(R"({"Email":"ann@example.com"})"), true},
        {"Logout", true, [](Calls& c) { return V::Logout(c.Of<Env<bool>>()); }, "/UserAcountsServices.svc/EndSessions",
         Enveloped(R"({"SessionId":"S-1","UserId":"U-1"})"), true, TrueReply},
        {"UpdateShowWelcomeMessage", true,
         [](Calls& c) { return V::UpdateShowWelcomeMessage(c.Of<Env<std::string>>()); },
         "/UserAcountsServices.svc/UpdateShowWelcomeMessage", Enveloped(R"({"ClientIp":"127.0.0.1","Id":"U-1"})"),
         false},
        {"Login by name", false, [](Calls& c) { return V::Login("ann", "pw/1", c.Of<Env<AuthenticationResponse>>()); },
         "/UserAcountsServices.svc/Authenticate",
         Enveloped(R"({"ClientIp":"127.0.0.1","ClientVersion":"1.0.0","GamesVersions":null,"Password":"pw\/1",)"
                   R"("SessionId":null,"UserName":"ann"})"),
         true},
        {"Login by session id", false, [](Calls& c) { return V::Login("S-OLD", c.Of<Env<AuthenticationResponse>>()); },
         "/UserAcountsServices.svc/Authenticate",
         Enveloped(R"({"ClientIp":"127.0.0.1","ClientVersion":"1.0.0","GamesVersions":null,"Password":null,)"
                   R"("SessionId":"S-OLD","UserName":null})"),
         true},
        {"RegisterUser", false,
         [](Calls& c) { return V::RegisterUser("ann", "pw", SignUpData(), c.Of<Env<AuthenticationResponse>>()); },
         "/UserAcountsServices.svc/RegisterUser",
         Enveloped(R"({"BTag":null,"ClientIp":"127.0.0.1","ClientVersion":"1.0.0","EmailAddress":"ann@example.com",)"
                   R"("GamesVersions":null,"HWID":null,"HowDidYouHeardAboutUs":null,"Password":"pw",)"
                   R"("UserData":{"CountryOfResidence":"IL","Email":"ann@example.com","Id":null,"Name":"ann",)"
                   R"("Picture":[255,216]}})"),
         true},
        {"IsMailAvailable", false,
         [](Calls& c) { return V::IsMailAvailable("a/b@example.com", c.Of<Env<IsMailAvailableResponse>>()); },
         "/UserAcountsServices.svc/IsMailAvailable", Enveloped(R"({"Mail":"a\/b@example.com"})"), false},
        {"IsUserNameAvailable", false,
         [](Calls& c) { return V::IsUserNameAvailable("ann", c.Of<Env<IsUserNameAvailableResponse>>()); },
         "/UserAcountsServices.svc/IsUserNameAvailable", Enveloped(R"({"UserName":"ann"})"), false},
        {"UpdateUserEmail", true,
         [](Calls& c) { return V::UpdateUserEmail("new@example.com", "pw", c.Of<Env<std::string>>()); },
         "/UserAcountsServices.svc/UpdateUserEmail",
         Enveloped(
             R"({"NewMail":"new@example.com","NewPassword":null,"OldPassword":"pw","Picture":null,"UserId":"U-1"})"),
         true},
        {"UpdateUserImage", true,
         [](Calls& c) {
             // The three profile updates share one request layout, so the image bytes go out as an
             // array of numbers while NewMail and NewPassword are null.
             return V::UpdateUserImage({1, 2, 3}, "pw", c.Of<Env<std::string>>());
         },
         "/UserAcountsServices.svc/UpdateUserImage",
         Enveloped(R"({"NewMail":null,"NewPassword":null,"OldPassword":"pw","Picture":[1,2,3],"UserId":"U-1"})"), true},
        {"UpdateUserPassword", true,
         [](Calls& c) { return V::UpdateUserPassword("new", "old", c.Of<Env<std::string>>()); },
         "/UserAcountsServices.svc/UpdateUserPassword",
         Enveloped(R"({"NewMail":null,"NewPassword":"new","OldPassword":"old","Picture":null,"UserId":"U-1"})"), true},
        {"GetGameOptions", true,
         [](Calls& c) { return V::GetGameOptions("GAME-1", MoneyStatus::Real, c.Of<Env<GameOptionsResponse>>()); },
         "/GamesMetadataServices.svc/GetGameOptions",
         Enveloped(R"({"ClientIp":"127.0.0.1","GameId":"GAME-1","IsDev":false,"MoneyStatus":2,"UserId":"U-1"})"),
         false},
        {"SearchOppopents", true,
         [](Calls& c) {
             // Parse returns something that must be dereferenced, which is fine for this literal.
             // The amount appears in the body as the unquoted number 2.50, with its trailing zero
             // kept.
             return V::SearchOppopents(*engine::Decimal::Parse("2.50"), 3, MoneyStatus::Real, "GAME-1",
                                       c.Of<Env<SearchOpponentsResponse>>());
         },
         "/GamesServices.svc/SearchOpponents",
         Enveloped(R"({"BuyIn":2.50,"ClientIp":"127.0.0.1","GameId":"GAME-1","IsDev":false,"MoneyStatus":2,)"
                   R"("RoomSize":3,"UserId":"U-1"})"),
         false},
        {"GetDemoGameMetadata", true,
         [](Calls& c) { return V::GetDemoGameMetadata("GAME-1", "U-OTHER", c.Of<Env<DemoGameMetadataResponse>>()); },
         "/GamesMetadataServices.svc/GetDemoGameMetadata", Enveloped(R"({"GameId":"GAME-1","UserId":"U-OTHER"})"),
         true},
        {"UnregisterGame", true,
         [](Calls& c) { return V::UnregisterGame("G-7", c.Of<Env<UnregisterFromGroupGameResponse>>()); },
         "/GamesServices.svc/UnregisterFromGroupGame", Enveloped(R"({"GroupGameId":"G-7","UserId":"U-1"})"), true},
        {"AbandonGame", true, [](Calls& c) { return V::AbandonGame("G-7", c.Of<AbandonGameResponseMessage>()); },
         "/GamesMetadataServices.svc/AbandonGame",
         std::string(R"({"GroupGameId":"G-7",)") + Flags + R"(,"UserId":"U-1"})", false,
         R"({"Done":true,"ServerCode":1})"},
        {"KillGamesSessions", true, [](Calls& c) { return V::KillGamesSessions("U-OTHER", c.Of<Env<bool>>()); },
         "/GamesMetadataServices.svc/KillGamesSessions", Enveloped(R"({"ClientIp":"127.0.0.1","Id":"U-OTHER"})"), false,
         TrueReply},
        {"GetSessionData, no game selected", true,
         [](Calls& c) { return V::GetSessionData(std::nullopt, MoneyStatus::Real, c.Of<Env<SessionDataResponse>>()); },
         "/GamesMetadataServices.svc/GetSessionData",
         Enveloped(
             R"({"ClientIp":"127.0.0.1","IsDev":false,"MoneyStatus":2,"SessionId":"S-1","SuggestionGamesId":null,)"
             R"("UserId":"U-1"})"),
         false},
        {"GetSessionData, a game selected", true,
         [](Calls& c) { return V::GetSessionData("GAME-1", MoneyStatus::Play, c.Of<Env<SessionDataResponse>>()); },
         "/GamesMetadataServices.svc/GetSessionData",
         Enveloped(R"({"ClientIp":"127.0.0.1","IsDev":false,"MoneyStatus":1,"SessionId":"S-1",)"
                   R"("SuggestionGamesId":"GAME-1","UserId":"U-1"})"),
         false},
        // The record's group id goes out, not the argument.
        {"UpdateUserSession", true,
         [](Calls& c) { return V::UpdateUserSession("G-ARG", 12.0, true, c.Of<UpdateSessionResponseMessage>()); },
         "/GamesMetadataServices.svc/UpdateSession",
         std::string(R"({"ComputerScore":0,"GroupGameId":"G-REC",)") + Flags +
             R"(,"UserId":"U-1","UserScore":12,"UserSessionEnded":true})",
         false, UpdateSessionReply},
        {"UpdateWinningMessageShowedFlag", true,
         [](Calls& c) { return V::UpdateWinningMessageShowedFlag("GS-5", c.Of<Env<bool>>()); },
         "/GamesMetadataServices.svc/UpdateWinningMessageShowedFlag",
         Enveloped(R"({"ClientIp":"127.0.0.1","Id":"GS-5"})"), true, TrueReply},
        {"GetGamesSessionsHistory, third page of 10", true,
         [](Calls& c) { return V::GetGamesSessionsHistory(20, 10, c.Of<Env<GameSessionHistoryResponse>>()); },
         "/GamesMetadataServices.svc/GetGamesSessionsHistory",
         Enveloped(R"({"PageSize":10,"StartIndex":20,"UserId":"U-1"})"), true},
        // Data is the four flags and nothing else.
        {"GetCashierParameters", true,
         [](Calls& c) { return V::GetCashierParameters(c.Of<Env<CashierParametersData>>()); },
         "/MoneyServices.svc/GetCashierParameters", Enveloped(std::string("{") + Flags + "}"), true},
        {"AddPendingWithdrawTransaction", true,
         [](Calls& c) {
             // The amount is passed as text and stays a quoted "30.50" in the body, unlike the
             // numeric BuyIn above. The address members have no argument here and go out as null.
             return V::AddPendingWithdrawTransaction("Ann Lee", "123", "ann@example.com", "30.50",
                                                     c.Of<Env<AddPendingWithdrawTransactionResponseData>>());
         },
         "/MoneyServices.svc/AddPendingWithdrawTransaction",
         Enveloped(R"({"Amount":"30.50","City":null,"Country":null,"Email":"ann@example.com","FullName":"Ann Lee",)"
                   R"("Id":"123","PaymentMethod":"Paypal","Street":null,"UserId":"U-1","ZipCode":null})"),
         true},
        {"GetRealMoneyPackages", true,
         [](Calls& c) { return V::GetRealMoneyPackages(c.Of<Env<std::vector<RealMoneyPackage>>>()); },
         "/MoneyServices.svc/GetRealMoneyPackages", Enveloped(R"({"IsDev":false,"UserId":"U-1"})"), false},
        {"PreProcessTransaction", true,
         [](Calls& c) { return V::PreProcessTransaction("PK-1", c.Of<Env<PreProcessTransactionResponse>>()); },
         "/MoneyServices.svc/PreProcessTransaction",
         Enveloped(R"({"MoneyStatus":2,"PackageId":"PK-1","PaymentMethod":"Paypal","UserId":"U-1"})"), true},
        {"GetDepositTransactionsHistory", true,
         [](Calls& c) {
             // The history calls take nothing but a callback; the user id in the body comes from
             // the login state.
             return V::GetDepositTransactionsHistory(c.Of<Env<std::vector<DepositTransactionHistoryResponse>>>());
         },
         "/MoneyServices.svc/GetDepositTransactionsHistory", Enveloped(R"({"UserId":"U-1"})"), true},
        {"GetWithdrawTransactionHistory", true,
         [](Calls& c) {
             return V::GetWithdrawTransactionHistory(c.Of<Env<std::vector<WithdrawTransactionHistoryResponse>>>());
         },
         "/MoneyServices.svc/GetWithdrawTransactionHistory", Enveloped(R"({"UserId":"U-1"})"), true},
        {"SendGiftVerificationCode", true,
         [](Calls& c) {
             // The leading plus sign must arrive as it is, with no escaping.
             return V::SendGiftVerificationCode("+972501234567", c.Of<Env<SendGiftVerificationCodeResponse>>());
         },
         "/MoneyServices.svc/SendGiftVerificationCode", Enveloped(R"({"PhoneNumber":"+972501234567","UserId":"U-1"})"),
         false},
        {"VerifyGiftCode", true,
         [](Calls& c) { return V::VerifyGiftCode("1234", "REQ-1", c.Of<Env<VerifyGiftCodeResponse>>()); },
         "/MoneyServices.svc/VerifyGiftCode", Enveloped(R"({"Code":"1234","UserId":"U-1","VerificationId":"REQ-1"})"),
         false},
    };
    return cases;
}

// The stub platform with a game-start record whose group id differs from any argument.
class OperationsTest : public support::PlatformStubTest {
public:
    // UpdateUserSession takes its group id from this record, so the component has to exist before
    // the golden cases run. Because G-REC differs from the G-ARG passed in the table, the body
    // shows which of the two was used.
    OperationsTest() {
        auto record = std::make_shared<InitGameRequest>();
        record->GroupId = "G-REC";
        device.CreateObject("Platform")->AddComponent<VelmoraDataManager>().SetInitGame(record);
    }

    // A password reset (a popup operation) that the server holds until the stall opens.
    engine::TaskHandle StartStalledReset() {
        // Stalling has to be switched on before the task starts, or the reply could arrive before
        // the test looks at the operation in flight.
        Stall();
        // With no callback, the operation itself is responsible for hiding its popup when it
        // fails.
        engine::TaskHandle reset = device.StartTask(VelmoraServices::ResetPassword("ann@example.com", nullptr));
        // Alternates between running the device and polling its web client until the server has
        // seen the request. The limit of 20000 rounds turns a request that never arrives into a
        // failed check instead of an endless loop.
        for (int i = 0; i < 20000 && SeenRequests().empty(); ++i) {
            device.Step();
            engine::web::DeviceWebClient::Of(device).Poll(10);
        }
        // Also catches the loop running out of rounds, in which case the size is 0.
        EXPECT_EQ(SeenRequests().size(), 1u);
        return reset;
    }
};

// Checks the whole round trip of each case: one request with the exact path, body and headers, one
// callback, and the popup shown as the table says.
TEST_F(OperationsTest, EachOperationPostsItsExactRequest) {
    for (const Golden& golden : GoldenCases()) {
        SCOPED_TRACE(golden.name);
        if (golden.loggedIn) {
            // The login state carries over from case to case, so it is set or cleared every time.
            // Otherwise a case meant for nobody logged in would send the ids of the case before
            // it.
            VelmoraServices::Inititate("U-1", "S-1");
        } else {
            VelmoraServices::ClearInitiate();
        }
        // The default reply has null Data and a success code. It must still reach the callback, as
        // the count below requires.
        ReplyFor(golden.path, golden.reply ? golden.reply : R"({"Data":null,"ServerCode":1,"Message":""})");
        shown = hidden = 0;
        Calls calls;
        // The list of seen requests grows through the loop, so the check is for exactly one more.
        // In the third case, for example, two are already there and three are expected.
        const std::size_t before = SeenRequests().size();
        Run(golden.start(calls));

        std::vector<Seen> seen = SeenRequests();
        // Stops here on a mismatch, since otherwise the last entry could belong to an earlier case
        // or not exist.
        ASSERT_EQ(seen.size(), before + 1);
        const Seen& request = seen.back();
        EXPECT_EQ(request.path, golden.path);
        EXPECT_EQ(request.body, golden.body);
        // Without a login the headers are still present, filled with default ids instead of being
        // empty.
        EXPECT_EQ(request.sessionHeader, golden.loggedIn ? "S-1" : DefaultSession);
        EXPECT_EQ(request.userHeader, golden.loggedIn ? "U-1" : DefaultUser);
        EXPECT_EQ(request.contentType, "application/json");
        EXPECT_EQ(calls.count, 1);
        EXPECT_EQ(shown, golden.popup ? 1 : 0);
        EXPECT_EQ(hidden, 0);  // the caller hides the popup in its callback
    }
}

// Operations that cannot be built end without a request and without calling back (but see the
// missing client address below).
TEST_F(OperationsTest, WhatCannotBeBuiltIsNotSent) {
    // One operation that lacks something it needs. The arrange step creates that state, and logged
    // is the warning that must explain why nothing was sent.
    struct Case {
        const char* name;
        std::function<void(OperationsTest&)> arrange;
        std::function<engine::Task(Calls&)> start;
        const char* logged;
        bool popup;
    };
    // The order matters: the first case needs that nobody has logged in, while the second one logs
    // in and the loop never clears it.
    const Case cases[] = {
        {"a session poll before any login", [](OperationsTest&) {},
         [](Calls& c) {
             return VelmoraServices::GetSessionData(std::nullopt, MoneyStatus::Real, c.Of<Env<SessionDataResponse>>());
         },
         "GetSessionData failed: nobody has logged in", false},
        {"a score report without a game-start record",
         [](OperationsTest& t) {
             // Removes the object that the fixture created, and the game-start record with it, so
             // that the login is in place and the record is the one thing lacking.
             t.device.DestroyImmediate(&VelmoraDataManager::instance()->GetGameObject());
             VelmoraServices::Inititate("U-1", "S-1");
         },
         [](Calls& c) {
             return VelmoraServices::UpdateUserSession("G-1", 3, false, c.Of<UpdateSessionResponseMessage>());
         },
         "UpdateSession failed: no game has started", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        shown = hidden = 0;
        Calls calls;
        Run(c.start(calls));
        // Needs no count from before the case, because no case in this loop may send anything.
        EXPECT_TRUE(SeenRequests().empty());
        EXPECT_EQ(calls.count, 0);
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, c.logged));
        EXPECT_EQ(shown, c.popup ? 1 : 0);
        // With no callback to hide it, a popup that was opened would have to be closed by the
        // operation itself. Both cases here open none, so both counters stay 0.
        EXPECT_EQ(hidden, shown);
    }
}

// What an envelope callback received: its code, message and whether data came.
struct Received {
    // Lets a test tell a missing callback (0) from a repeated one (2 or more).
    int count = 0;
    ErrorCodes code{};
    std::optional<std::string> message;
    bool data = false;

    template <class T>
    ReplyCallback<Env<T>> Of() {
        // As with Calls, the callback points back at this object, so it has to live until the
        // operation has ended.
        return [this](std::optional<Env<T>> reply) {
            ++count;
            // An empty reply is counted but leaves the code at its initial value, so a test that
            // expects a particular error code still notices it.
            if (!reply) return;
            code = reply->ServerCode;
            message = reply->Message;
            // A bool Data is a plain value, where null in the reply reads as false; for other
            // types Data is optional and its presence is what counts. The two need different code,
            // and if constexpr compiles just the branch that fits T.
            if constexpr (std::is_same_v<T, bool>) {
                data = reply->Data;
            } else {
                data = reply->Data.has_value();
            }
        };
    }
};

// Like Golden, but for tests that look at what the callback receives, so no request is described.
struct ReceivedCase {
    const char* name;
    std::function<engine::Task(Received&)> start;
    bool popup;
};

// The callback receives a reply made on the client, with its own error code and the network error
// text, so callers can treat this failure like a refusal from the server.
TEST_F(OperationsTest, WithoutTheClientAddressAnOperationSendsNothingAndCallsBackWithTheNetworkProblem) {
    using V = VelmoraServices;
    const ReceivedCase cases[] = {
        {"Login by name", [](Received& r) { return V::Login("ann", "pw", r.Of<AuthenticationResponse>()); }, true},
        {"Login by session id", [](Received& r) { return V::Login("S-OLD", r.Of<AuthenticationResponse>()); }, true},
        {"RegisterUser",
         [](Received& r) { return V::RegisterUser("ann", "pw", SignUpData(), r.Of<AuthenticationResponse>()); }, true},
        {"UpdateShowWelcomeMessage", [](Received& r) { return V::UpdateShowWelcomeMessage(r.Of<std::string>()); },
         false},
        {"GetGameOptions",
         [](Received& r) { return V::GetGameOptions("GAME-1", MoneyStatus::Real, r.Of<GameOptionsResponse>()); },
         false},
        {"SearchOppopents",
         [](Received& r) {
             return V::SearchOppopents(*engine::Decimal::Parse("2.50"), 2, MoneyStatus::Real, "GAME-1",
                                       r.Of<SearchOpponentsResponse>());
         },
         false},
        {"KillGamesSessions", [](Received& r) { return V::KillGamesSessions("U-1", r.Of<bool>()); }, false},
        {"GetSessionData",
         [](Received& r) { return V::GetSessionData(std::nullopt, MoneyStatus::Real, r.Of<SessionDataResponse>()); },
         false},
        {"UpdateWinningMessageShowedFlag",
         [](Received& r) { return V::UpdateWinningMessageShowedFlag("GS-1", r.Of<bool>()); }, true},
    };
    // Makes the lookup of the client address fail. The cases are operations that need the address,
    // either in their body or as part of a login or registration.
    echoStatus = 503;
    VelmoraServices::Inititate("U-1", "S-1");
    for (const ReceivedCase& c : cases) {
        SCOPED_TRACE(c.name);
        shown = hidden = 0;
        // The warning is looked for after each case, so one left over from the case before must
        // not satisfy the check.
        device.Log().Clear();
        Received received;
        Run(c.start(received));
        EXPECT_TRUE(SeenRequests().empty());
        EXPECT_EQ(received.count, 1);
        EXPECT_EQ(received.code, ErrorCodes::CLIENT_COMMUNICATION_TO_SERVER);
        EXPECT_EQ(received.message, NetworkManager::NetworkErrorText);
        EXPECT_FALSE(received.data);
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "no client address"));
        EXPECT_EQ(shown, c.popup ? 1 : 0);
        EXPECT_EQ(hidden, 0);  // the callback hides it, as after any reply
        // The count falls back to 0 although the popup has not been hidden: an operation stops
        // being in flight when it ends, and hiding is then up to its callback.
        EXPECT_EQ(VelmoraServices::ProgressBarsInFlight(), 0);
    }

    // Without a callback nobody else would hide the popup.
    shown = hidden = 0;
    Run(VelmoraServices::Login("S-OLD", nullptr));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);

    // The next operation asks for the address again.
    echoStatus = 200;
    // Exactly one request in total shows two things: none of the failed operations was sent late,
    // and the failed lookup was not remembered as a final answer.
    Received received;
    Run(VelmoraServices::KillGamesSessions("U-1", received.Of<bool>()));
    EXPECT_EQ(SeenRequests().size(), 1u);
}

// A refusal has null where the data would be. Decoding must accept that for bool replies as well
// as for records, or the caller would lose the server's code and message.
TEST_F(OperationsTest, ARefusalWithNullDataReachesTheCallbackWithItsCode) {
    using V = VelmoraServices;
    // Three bool replies and one record, so that both ways of reading Data in Received are used.
    const ReceivedCase cases[] = {
        {"Logout", [](Received& r) { return V::Logout(r.Of<bool>()); }, true},
        {"KillGamesSessions", [](Received& r) { return V::KillGamesSessions("U-1", r.Of<bool>()); }, false},
        {"UpdateWinningMessageShowedFlag",
         [](Received& r) { return V::UpdateWinningMessageShowedFlag("GS-1", r.Of<bool>()); }, true},
        {"GetCashierParameters", [](Received& r) { return V::GetCashierParameters(r.Of<CashierParametersData>()); },
         true},
    };
    VelmoraServices::Inititate("U-1", "S-1");
    // Set once for the whole loop and not per path, so each case gets the same refusal.
    Reply(200, R"({"Data":null,"ServerCode":5,"Message":"Session is not authorized"})");
    for (const ReceivedCase& c : cases) {
        SCOPED_TRACE(c.name);
        shown = hidden = 0;
        Received received;
        Run(c.start(received));
        EXPECT_EQ(received.count, 1);
        EXPECT_EQ(received.code, ErrorCodes::GENERAL_NOT_AUTHORIZED);
        EXPECT_EQ(received.message, "Session is not authorized");
        EXPECT_FALSE(received.data);
        // A refusal is still a reply, so even the operations that opened the popup leave hiding it
        // to the callback.
        EXPECT_EQ(hidden, 0);
    }
    // A success still carries its bool.
    Reply(200, R"({"Data":true,"ServerCode":1,"Message":null})");
    // Starts from data = false, so the true checked below must come from the reply. The null
    // Message is accepted too.
    Received killed;
    Run(VelmoraServices::KillGamesSessions("U-1", killed.Of<bool>()));
    EXPECT_EQ(killed.code, ErrorCodes::GENERAL_OK);
    EXPECT_TRUE(killed.data);
}

// Follows the in-flight count through two overlapping operations: 1 after the reset starts, back
// to 1 once the login has come and gone, and 0 when the reset ends. Just the last step may hide
// the popup.
TEST_F(OperationsTest, AFailureHidesThePopupOnlyWhenNoOtherOperationThatOpenedItIsInFlight) {
    // This body is not JSON, so the reset fails when its reply is decoded, not when it is sent.
    ReplyFor("/UserAcountsServices.svc/SendResetPasswordMail", "<html>busy</html>");
    engine::TaskHandle reset = StartStalledReset();
    EXPECT_EQ(VelmoraServices::ProgressBarsInFlight(), 1);
    // A login that fails while the reset waits leaves the popup to the reset.
    echoStatus = 503;
    // The login fails on the missing client address before sending anything, so the stalled server
    // does not hold it up and Run can finish while the reset still waits.
    Run(VelmoraServices::Login("S-OLD", nullptr));
    // Both operations asked for the popup, so shown counts 2, but the login's failure must not
    // take it away from the reset.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(VelmoraServices::ProgressBarsInFlight(), 1);

    // The reset's own failure is the last: now the popup goes.
    stall.Open();
    Stall(false);
    // Same bounded stepping as in StartStalledReset, this time until the released reset has
    // finished.
    for (int i = 0; i < 20000 && reset.Running(); ++i) {
        device.Step();
        engine::web::DeviceWebClient::Of(device).Poll(10);
    }
    // If the rounds ran out, the checks below would describe an operation still in progress.
    ASSERT_FALSE(reset.Running());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(VelmoraServices::ProgressBarsInFlight(), 0);
}

// A stopped task never reaches its normal end, so its hold on the popup has to be given up by the
// stop itself. If the count stayed at 1, no later failure could bring it to 0 and the popup would
// remain on screen.
TEST_F(OperationsTest, AStoppedOperationNoLongerHoldsThePopup) {
    engine::TaskHandle reset = StartStalledReset();
    EXPECT_EQ(VelmoraServices::ProgressBarsInFlight(), 1);
    device.StopTask(reset);
    // Checked before the stall opens, so the drop to 0 comes from StopTask and not from a late
    // reply.
    EXPECT_EQ(VelmoraServices::ProgressBarsInFlight(), 0);
    stall.Open();
    Stall(false);

    echoStatus = 503;
    Run(VelmoraServices::Login("S-OLD", nullptr));
    // Unlike in the test before, the login is now the last one holding the popup, so its failure
    // hides it.
    EXPECT_EQ(hidden, 1);
}

TEST_F(OperationsTest, TheSessionPollReusesItsEnvelopeUntilTheNextLogin) {
    VelmoraServices::Inititate("U-1", "S-1");
    // The address is kept to show later that the same envelope object is still in use after
    // another login.
    RequestData<SessionDataRequest>* envelope = &VelmoraServices::SessionDataRequestEnvelope();
    Run(VelmoraServices::GetSessionData("GAME-1", MoneyStatus::Real, nullptr));
    // Data is empty until something fills it, so its presence is confirmed before it is
    // dereferenced.
    ASSERT_TRUE(envelope->Data);
    EXPECT_EQ(envelope->Data->SuggestionGamesId, "GAME-1");

    // A new login starts from an empty record: the old selection does not linger.
    VelmoraServices::Inititate("U-2", "S-2");
    // The new login replaces the contents and not the object: the address is the same and Data is
    // still set, but the selected game is gone. Without that reset, GAME-1 chosen by U-1 would
    // show up in the first poll of U-2.
    EXPECT_EQ(&VelmoraServices::SessionDataRequestEnvelope(), envelope);
    EXPECT_FALSE(envelope->Data->SuggestionGamesId);
}

// Turns logging on and runs operations that carry passwords, a gift code and a session id, then
// searches the log for each value.
TEST_F(OperationsTest, SecretsOfEveryOperationStayOutOfTheLog) {
    VelmoraServices::SetLog(true);
    VelmoraServices::Inititate("U-1", "S-secret");
    Run(VelmoraServices::UpdateUserPassword("new-secret", "old-secret", nullptr));
    Run(VelmoraServices::VerifyGiftCode("code-secret", "REQ-1", nullptr));
    // The session id travels in the body of this request as well as in its header, so it could
    // reach the log by either way.
    Run(VelmoraServices::GetSessionData(std::nullopt, MoneyStatus::Real, nullptr));
    // Proves that the operations were logged at all; with an empty log the checks below would pass
    // without meaning anything.
    EXPECT_TRUE(device.Log().Contains("UpdateUserPassword"));
    for (const char* secret : {"new-secret", "old-secret", "code-secret", "S-secret"}) {
        EXPECT_FALSE(device.Log().Contains(secret)) << secret;
    }
}

}  // namespace
