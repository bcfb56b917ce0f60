#include "PeerFixture.h"

#include <fstream>

#include "sandbox/Guid.h"

namespace {

using peertest::Answer;
using peertest::Ids;
using sandbox::kAccountsService;
using sandbox::kGamesMetadataService;
using sandbox::kGamesService;

const std::string kRavenshot = "0763F33B-9078-4497-BB7C-664B4D8303A1";

class RoomAccessTest : public peertest::PeerTest {
protected:
    // A POST to the room base that the settings name, as the room server makes it.
    static Answer Ask(const std::string& question, const std::string& body) {
        const std::string base = server->Settings().roomAuthUrl;
        const std::string prefix = "http://127.0.0.1:" + std::to_string(server->Ports().endpoints);
        EXPECT_TRUE(base.starts_with(prefix)) << base;
        httplib::Client client("127.0.0.1", server->Ports().endpoints);
        const auto result = client.Post(base.substr(prefix.size()) + question, body, "application/json");
        Answer answer;
        if (result) {
            answer.status = result->status;
            answer.body = result->body;
            answer.json = nlohmann::json::parse(result->body, nullptr, false);
        }
        return answer;
    }
    static Answer Authenticate(const std::string& userId, const std::string& sessionId) {
        return Ask("/authenticate", nlohmann::json{{"UserId", userId}, {"SessionId", sessionId}}.dump());
    }
    static Answer Admit(const std::string& roomName, const std::string& userId) {
        return Ask("/admit", nlohmann::json{{"RoomName", roomName}, {"UserId", userId}}.dump());
    }
    static void Logout(const Ids& ids) {
        const Answer reply =
            Call(kAccountsService, "EndSessions", {{"SessionId", ids.sessionId}, {"UserId", ids.userId}}, ids);
        EXPECT_EQ(reply.Code(), 1) << reply.body;
    }
};

TEST_F(RoomAccessTest, ASessionIsValidOnlyWhileLiveAndOnlyForItsUser) {
    const Ids ida = NewPlayer("ida");
    const Ids jon = NewPlayer("jon");

    const Answer live = Authenticate(ida.userId, ida.sessionId);
    ASSERT_EQ(live.status, 200) << live.body;
    EXPECT_EQ(live.json, nlohmann::json({{"Valid", true}, {"ExpiresInSeconds", 3600}}));

    struct Case {
        const char* what;
        std::string userId;
        std::string sessionId;
    };
    const std::vector<Case> refused = {
        {"another user's session", jon.userId, ida.sessionId},
        {"a session that never was", ida.userId, sandbox::NewGuid()},
        {"the default ids", Nobody().userId, Nobody().sessionId},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const Answer reply = Authenticate(c.userId, c.sessionId);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json, nlohmann::json({{"Valid", false}})) << reply.body;
    }

    Logout(jon);
    EXPECT_EQ(Authenticate(jon.userId, jon.sessionId).json["Valid"], false);
    EXPECT_EQ(Authenticate(ida.userId, ida.sessionId).json["Valid"], true);
}

TEST_F(RoomAccessTest, AnAnswerIsKeptNoLongerThanTheSessionLivesAndAnOldSessionIsRefusedEverywhere) {
    const Ids kim = NewPlayer("kim");
    // Half an hour before the end of a day-long session, the room server may keep the answer for
    // that half hour only.
    Advance(std::chrono::hours(23) + std::chrono::minutes(30));
    const Answer late = Authenticate(kim.userId, kim.sessionId);
    EXPECT_EQ(late.json, nlohmann::json({{"Valid", true}, {"ExpiresInSeconds", 1800}})) << late.body;
    EXPECT_EQ(SessionData(kim).Code(), 1);

    Advance(std::chrono::minutes(30));
    EXPECT_EQ(Authenticate(kim.userId, kim.sessionId).json, nlohmann::json({{"Valid", false}}));
    // The platform's own operations take the same view of it.
    EXPECT_EQ(SessionData(kim).Code(), 5);
}

TEST_F(RoomAccessTest, APasswordChangeEndsTheOtherSessionsForTheRoomServerToo) {
    const std::string name = UniqueName("lea");
    ASSERT_EQ(Register(name, name + "@example.test", "first-secret").Code(), 1);
    const Ids phone = IdsOf(Login(name, "first-secret"));
    const Ids tablet = IdsOf(Login(name, "first-secret"));
    const Answer changed =
        Call(kAccountsService, "UpdateUserPassword",
             {{"UserId", phone.userId}, {"OldPassword", "first-secret"}, {"NewPassword", "second-secret"}}, phone);
    ASSERT_EQ(changed.Code(), 1) << changed.body;
    EXPECT_EQ(Authenticate(phone.userId, phone.sessionId).json["Valid"], true);
    EXPECT_EQ(Authenticate(tablet.userId, tablet.sessionId).json["Valid"], false);
}

TEST_F(RoomAccessTest, BodiesThatDoNotDecodeOrLackAMemberAre400) {
    const Ids max = NewPlayer("max");
    struct Case {
        const char* question;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/authenticate", ""},
        {"/authenticate", "not json"},
        {"/authenticate", "[]"},
        {"/authenticate", nlohmann::json{{"UserId", max.userId}}.dump()},
        {"/authenticate", nlohmann::json{{"SessionId", max.sessionId}}.dump()},
        {"/authenticate", nlohmann::json{{"UserId", max.userId}, {"SessionId", 7}}.dump()},
        {"/authenticate", nlohmann::json{{"UserId", ""}, {"SessionId", max.sessionId}}.dump()},
        {"/authenticate", nlohmann::json{{"UserId", max.userId}, {"SessionId", max.sessionId}}.dump() + "x"},
        {"/admit", "{"},
        {"/admit", nlohmann::json{{"UserId", max.userId}}.dump()},
        {"/admit", nlohmann::json{{"RoomName", "velmora-x"}}.dump()},
        {"/admit", nlohmann::json{{"RoomName", nullptr}, {"UserId", max.userId}}.dump()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " " + c.body);
        EXPECT_EQ(Ask(c.question, c.body).status, 400);
    }
    // The well-formed question still gets its answer.
    EXPECT_EQ(Authenticate(max.userId, max.sessionId).json["Valid"], true);
}

TEST_F(RoomAccessTest, APlatformRoomAdmitsOnlyItsOwnPlayers) {
    const Ids ned = NewPlayer("ned", "5.00");
    const Ids ola = NewPlayer("ola", "5.00");
    const Ids pia = NewPlayer("pia", "5.00");
    const auto search = [](const Ids& ids) {
        return Call(kGamesService, "SearchOpponents",
                    {{"BuyIn", 1.0},
                     {"ClientIp", "127.0.0.1"},
                     {"GameId", kRavenshot},
                     {"IsDev", false},
                     {"MoneyStatus", 2},
                     {"RoomSize", 2},
                     {"UserId", ids.userId}},
                    ids);
    };
    search(ned);
    const Answer started = search(ola);
    const std::string groupRoom = started.Data()["GroupGameSession"]["RoomName"].get<std::string>();
    ASSERT_FALSE(groupRoom.empty()) << started.body;

    const Answer practice =
        Call(kGamesMetadataService, "GetDemoGameMetadata", {{"GameId", kRavenshot}, {"UserId", pia.userId}}, pia);
    ASSERT_EQ(practice.Code(), 1) << practice.body;
    const std::string practiceRoom = practice.Data()["RoomName"].get<std::string>();

    struct Case {
        const char* what;
        std::string room;
        std::string userId;
        nlohmann::json answer;
    };
    const nlohmann::json admitted = {{"PlatformRoom", true}, {"Admit", true}};
    const nlohmann::json refused = {{"PlatformRoom", true}, {"Admit", false}};
    const nlohmann::json anyRoom = {{"PlatformRoom", false}, {"Admit", true}};
    const std::vector<Case> cases = {
        {"first player of the group", groupRoom, ned.userId, admitted},
        {"second player of the group", groupRoom, ola.userId, admitted},
        {"outsider to the group", groupRoom, pia.userId, refused},
        {"owner of the practice room", practiceRoom, pia.userId, admitted},
        {"outsider to the practice room", practiceRoom, ned.userId, refused},
        {"a name the platform never made", "velmora-" + sandbox::NewGuid(), pia.userId, anyRoom},
        {"a room of the players' own", "friends-table", ned.userId, anyRoom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer reply = Admit(c.room, c.userId);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json, c.answer) << reply.body;
    }
}

TEST_F(RoomAccessTest, TheSettingsFileNamesTheRoomBase) {
    const auto file = localPeer->Folder() / "room-settings.json";
    server->Settings().Write(file);
    const auto json = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(json.at("roomAuthUrl"), "http://127.0.0.1:" + std::to_string(server->Ports().endpoints) + "/room");
}

}  // namespace
