#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/Hex.h"
#include "engine/web/BlockingGet.h"
#include "engine/web/WebClient.h"
#include "sandbox/Certificate.h"
#include "sandbox/Guid.h"
#include "sandbox/PlatformServer.h"
#include "sandbox/rules/Accounts.h"
#include "sandbox/rules/Schema.h"
#include "support/WebTestSupport.h"

namespace {

using engine::web::ErrorKind;
using engine::web::Request;
using engine::web::Response;
using sandbox::PlatformServer;

std::filesystem::path FreshFolder(const std::string& name) {
    // Per process: ctest runs the tests of this file side by side.
    auto folder =
        std::filesystem::path(::testing::TempDir()) / ("velmora-sandbox-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

sandbox::PlatformOptions AnyPorts(const std::filesystem::path& folder) {
    sandbox::PlatformOptions options;
    options.dataDir = folder / "data";
    options.settingsFile = folder / "client.json";
    options.ports = {0, 0, 0, 0, 0};
    return options;
}

std::string PinOf(std::span<const std::uint8_t> der) {
    const unsigned char* cursor = der.data();
    X509* cert = d2i_X509(nullptr, &cursor, static_cast<long>(der.size()));
    if (cert == nullptr) {
        return "unparsable";
    }
    const ASN1_BIT_STRING* key = X509_get0_pubkey_bitstr(cert);
    std::string pin = engine::Hex::Encode(
        std::span<const std::uint8_t>(key->data, static_cast<std::size_t>(key->length)), engine::Hex::Case::Upper);
    X509_free(cert);
    return pin;
}

// One peer for the suite: making its RSA key is the slow part.
class PlatformServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = FreshFolder("suite");
        server = new PlatformServer(AnyPorts(folder));
        server->Start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
        std::filesystem::remove_all(folder);
    }

    std::string ServiceUrl(const std::string& port, const std::string& path) const {
        return "https://127.0.0.1:" + port + path;
    }

    // A POST as the client makes it: id headers, JSON body, the pinned-key check.
    Response Post(const std::string& port, const std::string& path, const std::string& body) {
        const auto settings = server->Settings();
        Request request = Request::Post(
            ServiceUrl(port, path), body, "application/json",
            {{"velmorasessionid", "S-ID"}, {"velmorauserid", "U-ID"}, {"Content-type", "application/json"}});
        request.validator = [pin = settings.pubKey](std::span<const std::uint8_t> der) { return PinOf(der) == pin; };
        auto response = client.Send(std::move(request));
        support::Complete(client, *response);
        return *response;
    }

    nlohmann::json Authenticate(const nlohmann::json& data) {
        const nlohmann::json envelope = {
            {"IsIPhone", false}, {"IsNativeMobile", true}, {"IsWeb", false}, {"IsWebMobile", false}, {"Data", data}};
        const Response response =
            Post(server->Settings().accountsPort, "/UserAcountsServices.svc/Authenticate", envelope.dump());
        EXPECT_FALSE(response.Failed()) << response.error;
        return nlohmann::json::parse(response.Text(), nullptr, false);
    }

    static inline std::filesystem::path folder;
    static inline PlatformServer* server = nullptr;
    engine::web::WebClient client;
};

TEST_F(PlatformServerTest, ReadyLinesNameEveryServiceWithItsBoundPort) {
    const auto ports = server->Ports();
    const std::vector<std::pair<std::string, int>> expected = {
        {"UserAcountsServices.svc listening on https://127.0.0.1:", ports.accounts},
        {"GamesMetadataServices.svc listening on https://127.0.0.1:", ports.gamesMetadata},
        {"GamesServices.svc listening on https://127.0.0.1:", ports.games},
        {"MoneyServices.svc listening on https://127.0.0.1:", ports.money},
        {"probe listening on http://127.0.0.1:", ports.endpoints},
    };
    const auto lines = server->ReadyLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GT(expected[i].second, 0);
        EXPECT_EQ(lines[i], expected[i].first + std::to_string(expected[i].second));
    }
}

TEST_F(PlatformServerTest, SettingsFileTellsTheClientWhereAndWhatToPin) {
    std::ifstream in(folder / "client.json");
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object());
    EXPECT_FALSE(std::filesystem::exists(folder / "client.json.tmp"));

    const auto ports = server->Ports();
    EXPECT_EQ(file["serverHost"], "127.0.0.1");
    EXPECT_EQ(file["ports"]["accounts"], std::to_string(ports.accounts));
    EXPECT_EQ(file["ports"]["gamesMetadata"], std::to_string(ports.gamesMetadata));
    EXPECT_EQ(file["ports"]["games"], std::to_string(ports.games));
    EXPECT_EQ(file["ports"]["money"], std::to_string(ports.money));
    const std::string endpoints = "http://127.0.0.1:" + std::to_string(ports.endpoints);
    EXPECT_EQ(file["addressEchoUrl"], endpoints + "/ip");
    EXPECT_EQ(file["probeUrl"], endpoints + "/probe");
    EXPECT_EQ(file["paymentPageBaseUrl"], "https://127.0.0.1:" + std::to_string(ports.money) + "/pay");
    EXPECT_EQ(file["roomServer"], "127.0.0.1:5055");
    EXPECT_EQ(file["apkGuideUrl"].get<std::string>().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(file["webTimeoutSeconds"], 30);
    EXPECT_EQ(file["addressLookupTimeoutSeconds"], 5);
    EXPECT_TRUE(sandbox::IsUpperGuid(file["defaultSessionId"].get<std::string>()));
    EXPECT_TRUE(sandbox::IsUpperGuid(file["defaultUserId"].get<std::string>()));

    // RSAPublicKey of a 2048-bit modulus with exponent 65537, in upper-case hex.
    const std::string pin = file["pubKey"];
    EXPECT_EQ(pin.size(), 540u);
    EXPECT_TRUE(std::regex_match(pin, std::regex("[0-9A-F]+")));
    EXPECT_TRUE(pin.starts_with("3082010A0282010100")) << pin;
    EXPECT_TRUE(pin.ends_with("0203010001")) << pin;

    // Every service presents the certificate whose key is the pin.
    for (const std::string port :
         {file["ports"]["accounts"], file["ports"]["gamesMetadata"], file["ports"]["games"], file["ports"]["money"]}) {
        std::string presented;
        Request request = Request::Post(ServiceUrl(port, "/Any.svc/None"), "{}", "application/json");
        request.validator = [&presented](std::span<const std::uint8_t> der) {
            presented = PinOf(der);
            return true;
        };
        auto response = client.Send(std::move(request));
        support::Complete(client, *response);
        EXPECT_EQ(presented, pin) << "port " << port;
    }
}

TEST_F(PlatformServerTest, ProbeAndAddressEchoAnswerOverPlainHttp) {
    const auto settings = server->Settings();
    const Response probe = engine::web::BlockingGet(settings.probeUrl, 5);
    EXPECT_FALSE(probe.Failed()) << probe.error;
    EXPECT_EQ(probe.status, 200);
    EXPECT_EQ(probe.Text(), "ok");

    const Response echo = engine::web::BlockingGet(settings.addressEchoUrl, 5);
    EXPECT_EQ(echo.status, 200);
    EXPECT_EQ(echo.Text(), "127.0.0.1\n");
    EXPECT_TRUE(echo.Header("Content-Type").starts_with("text/plain"));
}

TEST_F(PlatformServerTest, AuthenticateByPasswordThenBySession) {
    const std::string userId = server->Accounts().AddUser("alice", "p@ss/word", "a@example.test", "DE");

    const nlohmann::json login = Authenticate({{"UserName", "alice"},
                                               {"Password", "p@ss/word"},
                                               {"ClientVersion", "1.0.0"},
                                               {"ClientIp", "127.0.0.1"},
                                               {"SessionId", nullptr}});
    ASSERT_TRUE(login.is_object());
    EXPECT_EQ(login["ServerCode"], 1);
    EXPECT_EQ(login["Message"], "");
    EXPECT_EQ(login["Data"]["Authenticated"], true);
    EXPECT_EQ(login["Data"]["UserData"]["Id"], userId);
    EXPECT_EQ(login["Data"]["UserData"]["Name"], "alice");
    EXPECT_EQ(login["Data"]["UserData"]["CountryOfResidence"], "DE");
    const std::string sessionId = login["Data"]["SessionId"];
    EXPECT_TRUE(sandbox::IsUpperGuid(sessionId));

    const nlohmann::json again = Authenticate({{"SessionId", sessionId}, {"UserName", nullptr}});
    EXPECT_EQ(again["ServerCode"], 1);
    EXPECT_EQ(again["Data"]["UserData"]["Id"], userId);
    EXPECT_NE(again["Data"]["SessionId"], sessionId);
}

TEST_F(PlatformServerTest, RefusedLoginsSayWhy) {
    server->Accounts().AddUser("bob", "right");
    struct Case {
        const char* name;
        nlohmann::json data;
        int code;
    };
    const std::vector<Case> cases = {
        {"wrong password", {{"UserName", "bob"}, {"Password", "wrong"}}, 6},
        {"unknown user", {{"UserName", "nobody"}, {"Password", "right"}}, 6},
        {"no password", {{"UserName", "bob"}}, 6},
        {"unknown session", {{"SessionId", "00000000-0000-0000-0000-000000000000"}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json reply = Authenticate(c.data);
        EXPECT_EQ(reply["ServerCode"], c.code);
        EXPECT_EQ(reply["Data"]["Authenticated"], false);
        EXPECT_FALSE(reply["Message"].get<std::string>().empty());
    }
}

TEST_F(PlatformServerTest, UndecodableBodiesGetInvalidInput) {
    for (const std::string body : {"", "not json", "[1,2]", R"({"Data":"x"})", R"({"IsWeb":false})"}) {
        SCOPED_TRACE(body);
        const Response response = Post(server->Settings().accountsPort, "/UserAcountsServices.svc/Authenticate", body);
        ASSERT_FALSE(response.Failed()) << response.error;
        const auto reply = nlohmann::json::parse(response.Text(), nullptr, false);
        EXPECT_EQ(reply["ServerCode"], 4);
    }
}

TEST_F(PlatformServerTest, RouteTableServesScriptedOperationsWithTheIdHeaders) {
    server->Route(sandbox::kGamesService, "Echo", [](const sandbox::Call& call) {
        return sandbox::Reply{
            202, call.service + "|" + call.operation + "|" + call.sessionId + "|" + call.userId + "|" + call.body};
    });
    server->Route(sandbox::kMoneyService, "Fails",
                  [](const sandbox::Call&) -> sandbox::Reply { throw std::runtime_error("scripted failure"); });
    const auto settings = server->Settings();

    const Response echo = Post(settings.gamesPort, "/GamesServices.svc/Echo", R"({"k":1})");
    EXPECT_EQ(echo.status, 202);
    EXPECT_EQ(echo.Text(), R"(GamesServices.svc|Echo|S-ID|U-ID|{"k":1})");

    struct Case {
        const char* name;
        std::string port;
        std::string path;
        long status;
    };
    const std::vector<Case> cases = {
        {"unknown operation", settings.gamesPort, "/GamesServices.svc/Nope", 404},
        {"other service's port", settings.moneyPort, "/GamesServices.svc/Echo", 404},
        {"handler throws", settings.moneyPort, "/MoneyServices.svc/Fails", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Response response = Post(c.port, c.path, "{}");
        EXPECT_FALSE(response.Failed()) << response.error;
        EXPECT_EQ(response.status, c.status);
    }
    // Still serving after a handler failed.
    EXPECT_EQ(Post(settings.gamesPort, "/GamesServices.svc/Echo", "").status, 202);
}

TEST_F(PlatformServerTest, ABodyOverTheCapGetsAClearCodeAndReachesNoHandler) {
    int calls = 0;
    server->Route(sandbox::kGamesService, "Count", [&calls](const sandbox::Call&) {
        ++calls;
        return sandbox::Reply{200, "{}"};
    });
    const sandbox::HttpLimits limits;
    const Response refused =
        Post(server->Settings().gamesPort, "/GamesServices.svc/Count", std::string(limits.maxBodyBytes + 1, ' '));
    EXPECT_FALSE(refused.Failed()) << refused.error;
    EXPECT_EQ(refused.status, 413);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Post(server->Settings().gamesPort, "/GamesServices.svc/Count", "{}").status, 200);
    server->Routes().Remove(sandbox::kGamesService, "Count");
}

TEST_F(PlatformServerTest, StalledOperationTimesOutTheClientAndStillStopsCleanly) {
    // Shared with the handler: on a loaded machine the server may reach it only after the client
    // gave up and this test has ended.
    auto gate = std::make_shared<support::Gate>();
    server->Route(sandbox::kGamesService, "Stall", [gate](const sandbox::Call&) {
        gate->Wait();
        return sandbox::Reply{200, "{}"};
    });
    Request request = Request::Post(ServiceUrl(server->Settings().gamesPort, "/GamesServices.svc/Stall"), "{}",
                                    "application/json", {}, 0.3);
    request.validator = [](std::span<const std::uint8_t>) { return true; };
    auto response = client.Send(std::move(request));
    support::Complete(client, *response);
    EXPECT_EQ(response->errorKind, ErrorKind::Timeout);
    gate->Open();
    server->Routes().Remove(sandbox::kGamesService, "Stall");
}

std::string PinInSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    return settings.is_object() ? settings.value("pubKey", "") : "";
}

TEST_F(PlatformServerTest, ConnectionsThatHangInTheHandshakeLeaveTheServiceAnswering) {
    server->Route(sandbox::kGamesService, "Poll", [](const sandbox::Call&) { return sandbox::Reply{200, "{}"}; });
    const int port = server->Ports().games;
    std::vector<int> hanging;
    for (int i = 0; i < 8; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(send(fd, "\x16\x03", 2, MSG_NOSIGNAL), 2);  // a handshake begun, and no more
        hanging.push_back(fd);
    }
    for (int i = 0; i < 3; ++i) {
        const Response poll = Post(server->Settings().gamesPort, "/GamesServices.svc/Poll", "{}");
        EXPECT_FALSE(poll.Failed()) << poll.error;
        EXPECT_EQ(poll.status, 200);
    }
    // Answered while those still hang, not once the server gave up on them.
    for (int fd : hanging) {
        char byte = 0;
        EXPECT_EQ(recv(fd, &byte, 1, MSG_DONTWAIT), -1);
        EXPECT_EQ(errno, EAGAIN);
        close(fd);
    }
    server->Routes().Remove(sandbox::kGamesService, "Poll");
}

TEST(PlatformServerLifecycle, StopsCleanlyRestartsOnItsDataAndReportsBusyPorts) {
    const auto folder = FreshFolder("lifecycle");
    int accountsPort = 0;
    std::string pin;
    {
        PlatformServer first(AnyPorts(folder));
        first.Start();
        accountsPort = first.Ports().accounts;
        pin = first.PublicKeyHex();
        EXPECT_TRUE(std::filesystem::exists(folder / "data" / "platform.sqlite"));
        EXPECT_EQ(first.Db().SchemaVersion(), sandbox::kSchemaVersion);
        first.Accounts().AddUser("kept", "kept-password");

        // A second peer on the same data folder would share the database and write its own key.
        PlatformServer twin(AnyPorts(folder));
        try {
            twin.Start();
            ADD_FAILURE() << "a second peer started on the same data folder";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("in use by another peer"), std::string::npos) << e.what();
        }
        EXPECT_EQ(PinInSettings(folder / "client.json"), pin);
        EXPECT_EQ(engine::web::BlockingGet(first.Settings().probeUrl, 5).status, 200);

        // A peer asked for a port in use says so and leaves nothing running.
        auto options = AnyPorts(FreshFolder("busy"));
        options.ports.accounts = accountsPort;
        PlatformServer second(options);
        try {
            second.Start();
            ADD_FAILURE() << "started on a busy port";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(accountsPort)), std::string::npos) << e.what();
        }
        EXPECT_EQ(second.Ports().games, 0);
        first.Stop();
    }
    const Response refused = engine::web::BlockingGet("http://127.0.0.1:" + std::to_string(accountsPort) + "/", 5);
    EXPECT_EQ(refused.errorKind, ErrorKind::Transport);

    {
        // The stopped peer's lock file is still there; only a live holder keeps a peer out.
        EXPECT_TRUE(std::filesystem::exists(folder / "data" / "peer.lock"));
        PlatformServer reopened(AnyPorts(folder));
        reopened.Start();
        // The same key, so the settings written before the restart still pin the right one.
        EXPECT_EQ(reopened.PublicKeyHex(), pin);
        EXPECT_EQ(PinInSettings(folder / "client.json"), pin);
        const auto keyMode = std::filesystem::status(folder / "data" / "peer-key.pem").permissions();
        EXPECT_EQ(keyMode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(reopened.Db().SchemaVersion(), sandbox::kSchemaVersion);
        EXPECT_THROW(reopened.Accounts().AddUser("kept", "other-password"), std::runtime_error);
        reopened.Db().SetSchemaVersion(sandbox::kSchemaVersion + 1);
    }
    {
        // A file written by a newer peer is left alone.
        PlatformServer older(AnyPorts(folder));
        try {
            older.Start();
            ADD_FAILURE() << "started on a newer schema";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("schema version"), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(FreshFolder("busy"));
}

TEST(PlatformServerLifecycle, RefusesDefaultIdsThatAreNotUpperCaseGuids) {
    auto options = AnyPorts(FreshFolder("ids"));
    options.defaultUserId = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    PlatformServer server(options);
    EXPECT_THROW(server.Start(), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(options.settingsFile));
}

}  // namespace
