#pragma once

// One platform peer per test suite, on port 0 with a clock the tests move, and the client's
// side of the wire: enveloped and bare posts with the id headers, and the plain-HTTP pages.

#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <string>

#include "sandbox/PlatformServer.h"
#include "support/LocalPeer.h"

namespace peertest {

// Who a request speaks for: the id headers the client sends.
struct Ids {
    std::string sessionId;
    std::string userId;
};

struct Answer {
    int status = 0;
    std::string body;
    nlohmann::json json;

    int Code() const { return json.is_object() && json.contains("ServerCode") ? json["ServerCode"].get<int>() : -1; }
    const nlohmann::json& Data() const { return json.at("Data"); }
    std::string Message() const { return json.is_object() ? json.value("Message", "") : ""; }
};

// The JSON text of the first member `name` as the peer wrote it, e.g. {"Available":2.50,...}:
// decimals keep their scale only in the text.
inline std::string RawMember(const std::string& body, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto start = body.find(key);
    if (start == std::string::npos) {
        return "<no " + name + ">";
    }
    const auto open = start + key.size();
    if (open < body.size() && body[open] != '{' && body[open] != '[') {
        return body.substr(open, body.find_first_of(",}]", open) - open);
    }
    int depth = 0;
    for (std::size_t i = open; i < body.size(); ++i) {
        depth += body[i] == '{' || body[i] == '[' ? 1 : (body[i] == '}' || body[i] == ']' ? -1 : 0);
        if (depth == 0) {
            return body.substr(open, i + 1 - open);
        }
    }
    return "<unterminated " + name + ">";
}

class PeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        localPeer = new support::LocalPeer([](sandbox::PlatformOptions& options) {
            options.roomServerAddress = "127.0.0.1:45678";
            // The peer's time stands still but for Advance, so that time limits never depend on
            // how fast a loaded machine runs the test.
            options.clock = [start = std::chrono::system_clock::now()] {
                return start + std::chrono::seconds(offset.load());
            };
        });
        server = &localPeer->Server();
    }
    static void TearDownTestSuite() {
        server = nullptr;
        delete localPeer;
        localPeer = nullptr;
    }

    static void Advance(std::chrono::seconds seconds) { offset += seconds.count(); }

    static Ids Nobody() {
        const auto settings = server->Settings();
        return {settings.defaultSessionId, settings.defaultUserId};
    }

    static int PortOf(std::string_view service) {
        const auto ports = server->Ports();
        if (service == sandbox::kAccountsService) return ports.accounts;
        if (service == sandbox::kGamesMetadataService) return ports.gamesMetadata;
        if (service == sandbox::kGamesService) return ports.games;
        return ports.money;
    }

    // A raw POST to "/<service>/<operation>" as the client makes it.
    static Answer Post(std::string_view service, const std::string& operation, const std::string& body,
                       const Ids& ids) {
        httplib::SSLClient client("127.0.0.1", PortOf(service));
        client.enable_server_certificate_verification(false);  // the pin is checked in PlatformServerTest
        const httplib::Headers headers = {{"velmorasessionid", ids.sessionId}, {"velmorauserid", ids.userId}};
        const auto result =
            client.Post("/" + std::string(service) + "/" + operation, headers, body, "application/json");
        Answer answer;
        if (!result) {
            ADD_FAILURE() << "no reply to " << operation << ": " << httplib::to_string(result.error());
            return answer;
        }
        answer.status = result->status;
        answer.body = result->body;
        answer.json = nlohmann::json::parse(result->body, nullptr, false);
        return answer;
    }

    // An enveloped request with the Android flags and data as its Data.
    static Answer Call(std::string_view service, const std::string& operation, const nlohmann::json& data,
                       const Ids& ids) {
        nlohmann::ordered_json envelope = {
            {"IsIPhone", false}, {"IsNativeMobile", true}, {"IsWeb", false}, {"IsWebMobile", false}};
        envelope["Data"] = data;
        return Post(service, operation, envelope.dump(), ids);
    }

    // A GET of a full "http://127.0.0.1:<port>/..." address on the plain-HTTP port.
    static Answer GetPage(const std::string& url, const std::string& postForm = "") {
        const auto prefix = "http://127.0.0.1:" + std::to_string(server->Ports().endpoints);
        EXPECT_TRUE(url.starts_with(prefix)) << url;
        httplib::Client client("127.0.0.1", server->Ports().endpoints);
        const std::string path = url.substr(prefix.size());
        const auto result =
            postForm.empty() ? client.Get(path) : client.Post(path, postForm, "application/x-www-form-urlencoded");
        Answer answer;
        if (result) {
            answer.status = result->status;
            answer.body = result->body;
        }
        return answer;
    }

    static std::string UniqueName(const std::string& stem) { return stem + "-" + std::to_string(++counter); }

    static Answer Register(const std::string& name, const std::string& mail, const std::string& password,
                           const std::string& country = "DE") {
        const nlohmann::json user = {{"CountryOfResidence", country},
                                     {"Email", mail},
                                     {"Id", nullptr},
                                     {"Name", name},
                                     {"Picture", {137, 80, 78, 71}}};
        return Call(sandbox::kAccountsService, "RegisterUser",
                    {{"BTag", nullptr},
                     {"ClientIp", "127.0.0.1"},
                     {"ClientVersion", "1.0.0"},
                     {"EmailAddress", mail},
                     {"GamesVersions", nullptr},
                     {"HWID", nullptr},
                     {"HowDidYouHeardAboutUs", nullptr},
                     {"Password", password},
                     {"UserData", user}},
                    Nobody());
    }

    static Answer Login(const std::string& name, const std::string& password) {
        return Call(sandbox::kAccountsService, "Authenticate",
                    {{"ClientIp", "127.0.0.1"},
                     {"ClientVersion", "1.0.0"},
                     {"GamesVersions", nullptr},
                     {"Password", password},
                     {"SessionId", nullptr},
                     {"UserName", name}},
                    Nobody());
    }

    static Ids IdsOf(const Answer& login) {
        return {login.Data().at("SessionId").get<std::string>(),
                login.Data().at("UserData").at("Id").get<std::string>()};
    }

    // A registered, logged-in player with the given money on the account.
    static Ids NewPlayer(const std::string& stem = "player", const char* credit = nullptr) {
        const std::string name = UniqueName(stem);
        const Answer reply = Register(name, name + "@example.test", "secret-1");
        EXPECT_EQ(reply.Code(), 1) << reply.body;
        const Ids ids = IdsOf(reply);
        if (credit != nullptr) {
            server->Credit(ids.userId, *engine::Decimal::Parse(credit));
        }
        return ids;
    }

    static Answer SessionData(const Ids& ids, const std::string& suggestion = "") {
        return Call(sandbox::kGamesMetadataService, "GetSessionData",
                    {{"ClientIp", "127.0.0.1"},
                     {"IsDev", false},
                     {"MoneyStatus", 2},
                     {"SessionId", ids.sessionId},
                     {"SuggestionGamesId", suggestion.empty() ? nlohmann::json() : nlohmann::json(suggestion)},
                     {"UserId", ids.userId}},
                    ids);
    }

    // The balances as the session poll writes them: {"Available":..,"InPlay":..,"MoneyStatus":2}.
    static std::string Balance(const Ids& ids) {
        const Answer reply = SessionData(ids);
        EXPECT_EQ(reply.Code(), 1) << reply.body;
        return RawMember(reply.body, "RealMoneyStatus");
    }

    static std::string Money(const char* available, const char* inPlay = "0.00") {
        return std::string("{\"Available\":") + available + ",\"InPlay\":" + inPlay + ",\"MoneyStatus\":2}";
    }

    static inline support::LocalPeer* localPeer = nullptr;
    static inline sandbox::PlatformServer* server = nullptr;
    static inline std::atomic<std::int64_t> offset{0};
    static inline std::atomic<int> counter{0};
};

}  // namespace peertest
