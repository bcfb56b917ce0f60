#include <gtest/gtest.h>

#include <openssl/x509.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "client/services/CustomCertificateHandler.h"
#include "client/services/UpdateSessionResponseMessage.h"
#include "client/services/VelmoraServices.h"
#include "client/services/VelmoraServicesDetail.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/web/DeviceWebClient.h"
#include "support/PlatformStubTest.h"

namespace {

using LoginReply = ResponseData<AuthenticationResponse>;
using support::Certificate;
using support::DefaultSession;
using support::DefaultUser;
using support::Seen;

std::vector<std::uint8_t> CertificateDer() {
    unsigned char* der = nullptr;
    int length = i2d_X509(Certificate().Cert(), &der);
    std::vector<std::uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    return bytes;
}

// The pin with its last digit changed.
std::string OtherKey() {
    std::string key = Certificate().PublicKeyHex();
    key.back() = key.back() == '0' ? '1' : '0';
    return key;
}

class VelmoraServicesTest : public support::PlatformStubTest {
public:
    VelmoraServicesTest() {
        Reply(200, R"({"Data":{"Authenticated":true,"SessionId":"S-9"},"ServerCode":1,"Message":""})");
    }

    // Logs in by name and returns the reply the callback received, if it was called.
    std::optional<std::optional<LoginReply>> Login(std::string name = "ann", std::string password = "pw/1") {
        std::optional<std::optional<LoginReply>> received;
        Run(VelmoraServices::Login(std::move(name), std::move(password),
                                   [&](std::optional<LoginReply> reply) { received = std::move(reply); }));
        return received;
    }
};

TEST_F(VelmoraServicesTest, LoginPostsTheEnvelopeWithTheIdHeaders) {
    auto reply = Login();
    ASSERT_TRUE(reply && *reply);
    EXPECT_EQ((*reply)->ServerCode, ErrorCodes::GENERAL_OK);
    EXPECT_EQ((*reply)->Data->SessionId, "S-9");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);  // the caller hides the popup in its callback

    std::vector<Seen> seen = SeenRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/UserAcountsServices.svc/Authenticate");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].body, R"({"IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false,)"
                            R"("Data":{"ClientIp":"127.0.0.1","ClientVersion":"1.0.0","GamesVersions":null,)"
                            R"("Password":"pw\/1","SessionId":null,"UserName":"ann"}})");
}

TEST_F(VelmoraServicesTest, IdHeadersFollowLoginAndLogout) {
    struct Step {
        std::function<void()> change;
        const char* session;
        const char* user;
    };
    const Step steps[] = {
        {[] {}, DefaultSession, DefaultUser},
        {[] { VelmoraServices::Inititate("U-1", "S-1"); }, "S-1", "U-1"},
        {[] { VelmoraServices::ClearInitiate(); }, DefaultSession, DefaultUser},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(VelmoraServices::GetUserSessionId(), step.session);
        EXPECT_EQ(VelmoraServices::GetUserId(), step.user);
        Login();
        Seen last = SeenRequests().back();
        EXPECT_EQ(last.sessionHeader, step.session);
        EXPECT_EQ(last.userHeader, step.user);
    }
    // Login by a stored session id sends no name or password.
    Run(VelmoraServices::Login("S-OLD", nullptr));
    EXPECT_NE(SeenRequests().back().body.find(R"("Password":null,"SessionId":"S-OLD","UserName":null)"),
              std::string::npos);
}

TEST_F(VelmoraServicesTest, AnErrorStatusWithAValidEnvelopeReachesTheCallback) {
    Reply(500, R"({"Data":null,"ServerCode":2,"Message":"General error"})");
    auto reply = Login();
    ASSERT_TRUE(reply && *reply);
    EXPECT_EQ((*reply)->ServerCode, ErrorCodes::GENERAL_ERROR);
    EXPECT_EQ((*reply)->Message, "General error");
    EXPECT_FALSE((*reply)->Data);
}

TEST_F(VelmoraServicesTest, ANullBodyReachesTheCallbackAsNone) {
    Reply(200, "null");
    auto reply = Login();
    ASSERT_TRUE(reply);
    EXPECT_FALSE(*reply);
}

TEST_F(VelmoraServicesTest, FailedCallsNeverCallBackButHideTheirPopup) {
    struct Case {
        const char* name;
        std::function<void(VelmoraServicesTest&)> arrange;
    };
    const Case cases[] = {
        {"empty body", [](VelmoraServicesTest& t) { t.Reply(200, ""); }},
        {"HTML body", [](VelmoraServicesTest& t) { t.Reply(500, "<html><body>Server Error</body></html>"); }},
        {"wrong kind", [](VelmoraServicesTest& t) { t.Reply(200, R"({"ServerCode":"1"})"); }},
        {"other key", [](VelmoraServicesTest& t) { t.device.Settings().Set("pubKey", OtherKey()); }},
        {"stalled server",
         [](VelmoraServicesTest& t) {
             t.device.Settings().Set("webTimeoutSeconds", 0.3);
             t.Stall();
         }},
    };
    for (const Case& c : cases) {
        c.arrange(*this);
        shown = hidden = 0;
        device.Log().Clear();
        EXPECT_FALSE(Login()) << c.name;
        EXPECT_EQ(shown, 1) << c.name;
        EXPECT_EQ(hidden, 1) << c.name;
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "Authenticate failed")) << c.name;
        EXPECT_FALSE(device.Log().Contains("pw/1")) << c.name;
        // Back to a server that answers well.
        Reply(200, R"({"ServerCode":1})");
        device.Settings().Set("pubKey", Certificate().PublicKeyHex());
        device.Settings().Set("webTimeoutSeconds", 30);
        Stall(false);
    }
}

TEST_F(VelmoraServicesTest, ABareReplyLackingAMemberNeverReachesTheCallback) {
    bool called = false;
    ReplyCallback<UpdateSessionResponseMessage> callback = [&](std::optional<UpdateSessionResponseMessage>) {
        called = true;
    };
    Reply(200, R"({"Done":true,"GameEnded":false,"AllUsersWinningStatuses":[],"AllUsersScores":[],"ServerCode":1})");
    Run(VelmoraServices::SendWebRequest<UpdateSessionResponseMessage>("{}", VelmoraServices::GamesMetadataService(),
                                                                      "UpdateSession", callback));
    EXPECT_FALSE(called);
    EXPECT_TRUE(device.Log().Contains("missing member GameCanceled"));

    Reply(200, R"({"Done":true,"GameEnded":false,"AllUsersWinningStatuses":[],"AllUsersScores":[],"ServerCode":1,)"
               R"("GameCanceled":true})");
    Run(VelmoraServices::SendWebRequest<UpdateSessionResponseMessage>("{}", VelmoraServices::GamesMetadataService(),
                                                                      "UpdateSession", callback));
    EXPECT_TRUE(called);
    EXPECT_EQ(SeenRequests().back().path, "/GamesMetadataServices.svc/UpdateSession");
}

TEST_F(VelmoraServicesTest, TheAddressIsFetchedOncePerRun) {
    Login();
    Login();
    VelmoraServices::ClearInitiate();
    Login();
    EXPECT_EQ(echoHits, 1);
    EXPECT_EQ(VelmoraServices::GetIP(), "127.0.0.1");
    EXPECT_EQ(echoHits, 1);
}

TEST_F(VelmoraServicesTest, AFailedAddressLookupSendsNothingAndIsTriedAgain) {
    echoStatus = 503;
    auto refused = Login();
    ASSERT_TRUE(refused && *refused) << "the login window must learn of it";
    EXPECT_EQ((*refused)->ServerCode, ErrorCodes::CLIENT_COMMUNICATION_TO_SERVER);
    EXPECT_TRUE(SeenRequests().empty());
    EXPECT_EQ(hidden, 0);  // the callback hides it

    echoStatus = 200;
    EXPECT_TRUE(Login());
    EXPECT_EQ(echoHits, 2);
    EXPECT_EQ(SeenRequests().size(), 1u);
}

TEST_F(VelmoraServicesTest, TheLogShowsRequestsAndRepliesWithSecretsMasked) {
    VelmoraServices::SetLog(true);
    Login("ann", "hunter2");
    const engine::Log& log = device.Log();
    EXPECT_TRUE(
        log.Contains(R"(SendWebRequest: Type: <color=#f5da42>Authenticate</color>, Send Data:{"IsIPhone":false)"));
    EXPECT_TRUE(log.Contains(R"("Password":"***")"));
    EXPECT_TRUE(log.Contains("Request Address: https://127.0.0.1:"));
    EXPECT_TRUE(log.Contains("Response: Type: <color=#3b8dad>ResponseData<AuthenticationResponse></color>, Data:"));
    EXPECT_TRUE(log.Contains(R"("SessionId":"***")"));
    EXPECT_FALSE(log.Contains("hunter2"));
    EXPECT_FALSE(log.Contains("S-9"));
}

TEST_F(VelmoraServicesTest, LogIsOffByDefault) {
    Login();
    EXPECT_FALSE(device.Log().Contains("SendWebRequest"));
}

TEST(CustomCertificateHandlerTest, AcceptsOnlyThePinnedKey) {
    const std::string pin = Certificate().PublicKeyHex();
    ASSERT_EQ(pin.size(), 540u);
    std::string lower = pin;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const std::vector<std::uint8_t> der = CertificateDer();
    const std::vector<std::uint8_t> garbage(64, 0x30);
    const std::vector<std::uint8_t> cut(der.begin(), der.begin() + static_cast<long>(der.size() / 2));

    struct Case {
        std::string key;
        const std::vector<std::uint8_t>* certificate;
        bool accepted;
    };
    const Case cases[] = {
        {pin, &der, true}, {OtherKey(), &der, false}, {lower, &der, false}, {pin.substr(0, 538), &der, false},
        {"", &der, false}, {pin, &garbage, false},    {pin, &cut, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CustomCertificateHandler(c.key).ValidateCertificate(*c.certificate), c.accepted) << c.key;
    }
}

}  // namespace
