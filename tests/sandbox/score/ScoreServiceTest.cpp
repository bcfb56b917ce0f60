#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "sandbox/PeerFixture.h"

namespace {

using peertest::Ids;

class ScoreServiceTest : public peertest::PeerTest {
protected:
    // One request as the game posts it: the form field "data" with the JSON text.
    static nlohmann::json Score(nlohmann::ordered_json request) {
        const auto settings = server->Settings();
        const std::string prefix = "https://127.0.0.1:";
        EXPECT_TRUE(settings.ravenshotScoreUrl.starts_with(prefix)) << settings.ravenshotScoreUrl;
        EXPECT_TRUE(settings.ravenshotScoreUrl.ends_with("/api/")) << settings.ravenshotScoreUrl;
        httplib::SSLClient client("127.0.0.1", server->Ports().score);
        client.enable_server_certificate_verification(false);  // the pin is the client's, tested there
        const auto result = client.Post("/api/", httplib::Params{{"data", request.dump(2)}});
        if (!result) {
            ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
            return {};
        }
        EXPECT_EQ(result->status, 200) << result->body;
        return nlohmann::json::parse(result->body, nullptr, false);
    }
    static nlohmann::json Call(const Ids& ids, const std::string& call, nlohmann::ordered_json members = {}) {
        nlohmann::ordered_json request;
        request["sessionId"] = ids.sessionId;
        request["call"] = call;
        for (auto& [key, value] : members.items()) request[key] = value;
        return Score(std::move(request));
    }
    static int Error(const nlohmann::json& reply) { return reply.value("error", -1); }
};

TEST_F(ScoreServiceTest, RequestsWithoutALiveSessionAreRefused) {
    EXPECT_EQ(Error(Score({{"sessionId", nullptr}, {"call", "GetPlayerInfo"}})), 21);
    EXPECT_EQ(Error(Score({{"call", "GetPlayerInfo"}})), 21);
    EXPECT_EQ(Error(Score({{"sessionId", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}, {"call", "AddExp"}, {"value", 5}})),
              21);
    EXPECT_EQ(Error(Call(Nobody(), "GetPlayerInfo")), 21);
    // The version needs no session; the empty registration ping neither.
    const auto version = Score({{"call", "GetVersion"}});
    EXPECT_EQ(Error(version), 0);
    EXPECT_TRUE(version.at("version").is_string());
    EXPECT_EQ(Error(Score(nlohmann::ordered_json::object())), 0);
    // An expired session no longer counts.
    const Ids player = NewPlayer("rifle-out");
    ASSERT_EQ(Error(Call(player, "GetPlayerInfo")), 0);
    Advance(std::chrono::hours(25));
    EXPECT_EQ(Error(Call(player, "GetPlayerInfo")), 21);
}

TEST_F(ScoreServiceTest, APlayersProfileExperienceWeaponsAndBalances) {
    const Ids ann = NewPlayer("rifle-ann");
    auto info = Call(ann, "GetPlayerInfo");
    ASSERT_EQ(Error(info), 0) << info;
    EXPECT_EQ(info.at("exp"), 0);
    EXPECT_TRUE(info.at("weapons").empty());
    EXPECT_EQ(Call(ann, "AddExp", {{"value", 120}}).at("value"), 120);
    EXPECT_EQ(Call(ann, "AddExp", {{"value", 30}}).at("value"), 150);
    for (const auto& bad :
         {nlohmann::json(-5), nlohmann::json(1000000), nlohmann::json("10"), nlohmann::json(nullptr)}) {
        EXPECT_NE(Error(Call(ann, "AddExp", {{"value", bad}})), 0) << bad;
    }
    EXPECT_EQ(Call(ann, "AddWeapon", {{"weaponId", 305}}).at("level"), 1);
    EXPECT_EQ(Call(ann, "AddWeapon", {{"weaponId", 305}}).at("level"), 2);
    EXPECT_EQ(Error(Call(ann, "AddWeapon", {{"weaponId", 999}})), 38);
    EXPECT_EQ(Error(Call(ann, "AddWeapon")), 24);
    for (int i = 3; i <= 5; ++i) Call(ann, "AddWeapon", {{"weaponId", 305}});
    EXPECT_EQ(Error(Call(ann, "AddWeapon", {{"weaponId", 305}})), 39);
    EXPECT_EQ(Error(Call(ann, "ChangeName", {{"name", "   "}})), 28);
    EXPECT_EQ(Error(Call(ann, "ChangeName", {{"name", "Annie'); DROP TABLE rifle_players;--"}})), 28);  // too long
    EXPECT_EQ(Error(Call(ann, "ChangeName", {{"name", "An'n\"ie"}})), 0);
    EXPECT_EQ(Error(Call(ann, "ChangeCountry", {{"countryId", 109}})), 0);
    auto balance = Call(ann, "UpdateBalance", {{"type", 1}, {"value", 7}, {"add", true}, {"countsForTables", false}});
    EXPECT_EQ(balance.at("value"), 7);
    EXPECT_EQ(
        Error(Call(ann, "UpdateBalance", {{"type", 1}, {"value", 8}, {"add", false}, {"countsForTables", false}})), 34);
    EXPECT_EQ(Error(Call(ann, "UpdateBalance", {{"type", 2}, {"value", 1}, {"add", true}, {"countsForTables", false}})),
              26);
    info = Call(ann, "GetPlayerInfo");
    EXPECT_EQ(info.at("name"), "An'n\"ie");
    EXPECT_EQ(info.at("exp"), 150);
    EXPECT_EQ(info.at("superCurrency"), 7);
    ASSERT_EQ(info.at("weapons").size(), 1u);
    EXPECT_EQ(info.at("weapons")[0].at("id"), 305);
    EXPECT_EQ(info.at("weapons")[0].at("level"), 5);
    EXPECT_EQ(Error(Call(ann, "ResetExp")), 0);
    EXPECT_EQ(Call(ann, "GetPlayerInfo").at("exp"), 0);
    EXPECT_EQ(Error(Call(ann, "NoSuchCall")), 404);
}

TEST_F(ScoreServiceTest, OnePlayersRequestsNeverChangeAnothersData) {
    const Ids ann = NewPlayer("rifle-iso-a");
    const Ids bob = NewPlayer("rifle-iso-b");
    Call(ann, "AddExp", {{"value", 500}});
    Call(ann, "AddWeapon", {{"weaponId", 201}});
    Call(ann, "ChangeCountry", {{"countryId", 44}});
    Call(ann, "SetQuestComplete");
    // Naming another user in the request changes nothing: the session decides who it is.
    Call(ann, "AddExp", {{"value", 5}, {"userId", bob.userId}});
    const auto b = Call(bob, "GetPlayerInfo");
    EXPECT_EQ(b.at("exp"), 0);
    EXPECT_TRUE(b.at("weapons").empty());
    EXPECT_EQ(Error(Call(bob, "GetRatingCountry")), 30);  // bob chose no country
    EXPECT_EQ(Error(Call(bob, "SetQuestComplete")), 0);   // ann's completion is hers
    EXPECT_EQ(Error(Call(ann, "SetQuestComplete")), 35);
}

TEST_F(ScoreServiceTest, QuestRatingsTournamentsAndBanner) {
    const std::string topName = UniqueName("rifle-top");
    Register(topName, topName + "@example.test", "secret-1");
    Ids top = IdsOf(Login(topName, "secret-1"));
    const Ids low = NewPlayer("rifle-low");
    Call(top, "ChangeCountry", {{"countryId", 23}});
    Call(low, "ChangeCountry", {{"countryId", 23}});
    Call(top, "AddExp", {{"value", 90000}});
    Call(low, "AddExp", {{"value", 10}});

    const auto quest = Call(low, "GetQuest");
    ASSERT_EQ(Error(quest), 0) << quest;
    for (const char* key : {"name", "description", "time", "rewardType", "reward", "event", "goalValue", "extra"}) {
        EXPECT_TRUE(quest.contains(key)) << key;
    }

    const auto global = Call(low, "GetRatingGlobal");
    ASSERT_EQ(Error(global), 0) << global;
    EXPECT_GT(global.at("localPlayer").at("position").get<int>(), 1);
    EXPECT_EQ(global.at("localPlayer").at("value"), 10);
    const auto country = Call(low, "GetRatingCountry");
    ASSERT_EQ(Error(country), 0) << country;
    EXPECT_EQ(country.at("countryId"), 23);
    EXPECT_FALSE(country.at("players")[0].contains("countryId"));

    EXPECT_EQ(Error(Call(top, "RegInTournament")), 0);
    EXPECT_EQ(Error(Call(top, "RegInTournament")), 32);
    Call(top, "AddExp", {{"value", 40}});
    const auto current = Call(low, "GetCurrentTournament");
    ASSERT_EQ(Error(current), 0) << current;
    EXPECT_EQ(current.at("localPlayer").at("position"), -1);  // low never joined
    const auto mine = Call(top, "GetCurrentTournament");
    EXPECT_EQ(mine.at("localPlayer").at("position"), 1);
    EXPECT_EQ(mine.at("localPlayer").at("value"), 40);  // the experience gained since joining

    EXPECT_EQ(Error(Call(low, "GetBanner")), 0);
    EXPECT_EQ(Error(Call(low, "GetFinishedGlobal")), 33);
    Advance(std::chrono::hours(24 * 7));
    top = IdsOf(Login(topName, "secret-1"));
    const Ids late = NewPlayer("rifle-late");
    const auto finished = Call(top, "GetFinishedTournament");
    ASSERT_EQ(Error(finished), 0) << finished;
    EXPECT_EQ(finished.at("playerPosition"), 1);
    EXPECT_EQ(Error(Call(late, "GetFinishedTournament")), 42);
}

TEST_F(ScoreServiceTest, SocialIdsPayTheirRewardOnceAndFindFriends) {
    const Ids ann = NewPlayer("rifle-fb-a");
    const Ids bob = NewPlayer("rifle-fb-b");
    EXPECT_EQ(Error(Call(ann, "AddID", {{"type", "facebook"}, {"value", ""}})), 22);
    EXPECT_EQ(Call(ann, "AddID", {{"type", "facebook"}, {"value", "fb-ann-1"}}).at("reward"), true);
    EXPECT_EQ(Call(ann, "AddID", {{"type", "facebook"}, {"value", "fb-ann-1"}}).at("reward"), false);
    Call(ann, "AddExp", {{"value", 77}});
    const auto friendExp = Call(bob, "GetPlayerExp", {{"facebookId", "fb-ann-1"}});
    EXPECT_EQ(friendExp.at("exp"), 77);
    EXPECT_EQ(Error(Call(bob, "GetPlayerExp", {{"facebookId", "fb-nobody"}})), 36);
    Call(ann, "RemoveFB");
    EXPECT_EQ(Error(Call(bob, "GetPlayerExp", {{"facebookId", "fb-ann-1"}})), 36);
}

TEST_F(ScoreServiceTest, ExperienceWeaponsAndQuestSurviveARestartOfThePeer) {
    const Ids ann = NewPlayer("rifle-restart");
    Call(ann, "AddExp", {{"value", 321}});
    Call(ann, "AddWeapon", {{"weaponId", 102}});
    ASSERT_EQ(Error(Call(ann, "SetQuestComplete")), 0);
    server->Stop();
    server->Start();
    const auto info = Call(ann, "GetPlayerInfo");
    ASSERT_EQ(Error(info), 0) << info;
    EXPECT_EQ(info.at("exp"), 321);
    ASSERT_EQ(info.at("weapons").size(), 1u);
    EXPECT_EQ(info.at("weapons")[0].at("id"), 102);
    EXPECT_EQ(Error(Call(ann, "SetQuestComplete")), 35);
}

TEST_F(ScoreServiceTest, BrokenRequestsGetAnErrorAndChangeNothing) {
    const auto settings = server->Settings();
    httplib::SSLClient client("127.0.0.1", server->Ports().score);
    client.enable_server_certificate_verification(false);
    for (const std::string data : {"not json", "[1,2]", "{\"call\": 5}", "{\"sessionId\": 7, \"call\": \"AddExp\"}"}) {
        const auto result = client.Post("/api/", httplib::Params{{"data", data}});
        ASSERT_TRUE(result);
        const auto reply = nlohmann::json::parse(result->body, nullptr, false);
        EXPECT_NE(reply.value("error", 0), 0) << data;
    }
    const auto noField = client.Post("/api/", httplib::Params{{"other", "x"}});
    ASSERT_TRUE(noField);
    EXPECT_EQ(noField->status, 400);
}

}  // namespace
