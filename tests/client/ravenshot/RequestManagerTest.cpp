/*
 * Checks both directions of the service traffic: the JSON text built for each kind of request, and
 * what each kind of reply changes on the device. RequestManager::BuildRequest maps a request type
 * and its argument to text, and StartRequest turns a bad argument into a log entry. Replies enter
 * as raw text through Process, which updates DataHolder, DailyQuestsManager, RequestManager or the
 * prefs and runs the completions wired to the response. The reply tests need the current player
 * set beforehand, which their fixture does.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <vector>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/MenuShell.h"
#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/service/AddWeaponResponse.h"
#include "client/ravenshot/service/AuthResponse.h"
#include "client/ravenshot/service/GetFinishedTournamentResponse.h"
#include "client/ravenshot/service/GetPlayerInfoResponse.h"
#include "client/ravenshot/service/GetQuestResponse.h"
#include "client/ravenshot/service/GetRatingCountryResponse.h"
#include "client/ravenshot/service/GetVersionResponse.h"
#include "client/ravenshot/service/RequestManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Prefs.h"

namespace {

class RequestTextTest : public rifle_test::RifleDevice {};

// The form field's text for each kind, written out by hand: members in order, two-space indent.
TEST_F(RequestTextTest, EachKindWritesItsMembersInOrder) {
    // This must come before any request is built, since the session id is read from here into the
    // text.
    VelmoraServices::Inititate("user-1", "SESSION-1");
    struct Case {
        RequestType type;
        NetArg arg;
        const char* text;
    };
    // The call name is not always the name of the type: GetCrossPromo sends GetBanner, and
    // GetPlayerExpByFacebookID sends GetPlayerExp. GetVersion carries no session id, and
    // RegistrationOrAuth is an empty object. For AddID the leading bool picks the type, true for
    // facebook and false for mobile. Arguments are spelled with exact types because std::any does
    // not convert on reading.
    const std::vector<Case> cases{
        {RequestType::ChangeName, std::string("Ann"),
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"ChangeName\",\n  \"name\": \"Ann\"\n}"},
        {RequestType::GetVersion, {}, "{\n  \"call\": \"GetVersion\"\n}"},
        {RequestType::RegistrationOrAuth, {}, "{}"},
        {RequestType::AddID, std::vector<std::any>{true, std::string("fb-1")},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"AddID\",\n  \"type\": \"facebook\",\n  \"value\": "
         "\"fb-1\"\n}"},
        {RequestType::AddID, std::vector<std::any>{false, std::string("+1555")},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"AddID\",\n  \"type\": \"mobile\",\n  \"value\": "
         "\"+1555\"\n}"},
        {RequestType::RemoveFB, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"RemoveFB\"\n}"},
        {RequestType::ChangeCountry, std::int32_t{23},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"ChangeCountry\",\n  \"countryId\": 23\n}"},
        {RequestType::UpdateBalance, std::vector<std::any>{std::int32_t{1}, std::int32_t{50}, true, false},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"UpdateBalance\",\n  \"type\": 1,\n  \"value\": 50,\n"
         "  \"add\": true,\n  \"countsForTables\": false\n}"},
        {RequestType::AddWeapon, std::int32_t{305},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"AddWeapon\",\n  \"weaponId\": 305\n}"},
        {RequestType::AddExp, std::int32_t{50},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"AddExp\",\n  \"value\": 50\n}"},
        {RequestType::SetQuestComplete, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"SetQuestComplete\"\n}"},
        {RequestType::GetPlayerInfo, true, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetPlayerInfo\"\n}"},
        {RequestType::GetQuest, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetQuest\"\n}"},
        {RequestType::GetRatingGlobal, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetRatingGlobal\"\n}"},
        {RequestType::GetRatingCountry, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetRatingCountry\"\n}"},
        {RequestType::GetCurrentTournament,
         {},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetCurrentTournament\"\n}"},
        {RequestType::GetFinishedTournament,
         {},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetFinishedTournament\"\n}"},
        {RequestType::RegInTournament, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"RegInTournament\"\n}"},
        {RequestType::GetCrossPromo, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetBanner\"\n}"},
        {RequestType::GetPlayerExpByFacebookID, std::string("fb-2"),
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetPlayerExp\",\n  \"facebookId\": \"fb-2\"\n}"},
        {RequestType::GetFinishedGlobalRating,
         {},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetFinishedGlobal\"\n}"},
        {RequestType::GetFinishedCountryRating,
         {},
         "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"GetFinishedCountry\"\n}"},
        {RequestType::ResetExp, {}, "{\n  \"sessionId\": \"SESSION-1\",\n  \"call\": \"ResetExp\"\n}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto request = RequestManager::BuildRequest(c.type, c.arg);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->Data, c.text);
    }
    // The true passed to GetPlayerInfo leaves no trace in the text above, and its request is
    // critical. None builds no request at all.
    EXPECT_TRUE(RequestManager::BuildRequest(RequestType::GetPlayerInfo, true)->IsCritical);
    EXPECT_TRUE(RequestManager::BuildRequest(RequestType::GetVersion, {})->IsCritical);
    EXPECT_FALSE(RequestManager::BuildRequest(RequestType::ChangeCountry, std::int32_t{1})->IsCritical);
    EXPECT_FALSE(RequestManager::BuildRequest(RequestType::None, {}));
}

// The member stays in the text as a JSON null instead of being left out or written as an empty
// string.
TEST_F(RequestTextTest, WithoutAnySessionTheIdIsNull) {
    const auto request = RequestManager::BuildRequest(RequestType::ChangeName, std::string("Bo"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Data, "{\n  \"sessionId\": null,\n  \"call\": \"ChangeName\",\n  \"name\": \"Bo\"\n}");
}

// Covers a wrong type, a bare value where a list is needed, and lists that are too short. Nothing
// is converted, so the text "50" is no experience value. BuildRequest throws, while StartRequest
// takes the same argument without throwing and logs an error.
TEST_F(RequestTextTest, AnArgumentOfTheWrongShapeSendsNothing) {
    for (const auto& [type, arg] : std::vector<std::pair<RequestType, NetArg>>{
             {RequestType::ChangeName, std::int32_t{3}},
             {RequestType::AddExp, std::string("50")},
             {RequestType::AddID, true},
             {RequestType::AddID, std::vector<std::any>{true}},
             {RequestType::UpdateBalance, std::vector<std::any>{std::int32_t{1}}}}) {
        EXPECT_THROW(RequestManager::BuildRequest(type, arg), std::invalid_argument);
        // Without clearing, the message from an earlier argument would satisfy the check for this
        // one.
        device.Log().Clear();
        RequestManager::StartRequest(type, arg);
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "not sent"));
    }
}

class ReplyTest : public rifle_test::RifleDevice {
protected:
    struct Calls {
        int noError = 0, withError = 0, complete = 0;
    };
    // The completions hold a reference to calls, so it must outlive the response; the tests
    // declare it first.
    void Wire(BaseResponse& response, Calls& calls) {
        response.OnCompleteNoError = [&calls] { ++calls.noError; };
        response.OnCompleteWithError = [&calls](const ResponseException&) { ++calls.withError; };
        response.OnComplete = [&calls] { ++calls.complete; };
    }
    void SetUp() override {
        // The test and DataHolder share this object, so what a reply does to the player can be
        // read through me.
        me = std::make_shared<PlayerData>();
        me->Name = "me";
        me->Country = 44;
        DataHolder::SetPlayer(me);
    }
    std::shared_ptr<PlayerData> me;
};

// A reply with a nonzero error number runs the error completion and the final one. The number is
// logged by name where it has one, so 32 becomes AlreadyInTournament and 41 stays a number.
TEST_F(ReplyTest, ServiceErrorsAreLoggedByNameOrNumberAndRunOnlyTheLastCompletion) {
    struct Case {
        const char* reply;
        const char* logged;
    };
    const std::vector<Case> cases{
        {R"({"error":32})", R"(Response error: AlreadyInTournament, raw response: {"error":32})"},
        {R"({"error":41})", R"(Response error: 41, raw response: {"error":41})"},
    };
    for (const auto& c : cases) {
        Calls calls;
        BaseResponse response;
        Wire(response, calls);
        response.Process(c.reply);
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, c.logged)) << c.reply;
        EXPECT_EQ(calls.noError, 0);
        EXPECT_EQ(calls.withError, 1);
        EXPECT_EQ(calls.complete, 1);
    }
    // These cannot be read as a reply: no JSON, no error member, an error given as text, and an
    // array. Only OnComplete runs, so code that must act on every outcome belongs there.
    for (const char* broken : {"not json", R"({"ok":1})", R"({"error":"0"})", R"([0])"}) {
        Calls calls;
        BaseResponse response;
        Wire(response, calls);
        response.Process(broken);
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, std::string(", raw response: ") + broken));
        EXPECT_EQ(calls.noError + calls.withError, 0) << broken;
        EXPECT_EQ(calls.complete, 1) << broken;
    }
}

// A reply is applied whole or not at all. The valid name comes before the bad exp and the
// incomplete weapon, so a handler that stored members while reading them would already have
// renamed the player.
TEST_F(ReplyTest, ABrokenReplyChangesNothing) {
    me->Experience = 10;
    GetPlayerInfoResponse info;
    info.Process(R"({"error":0,"name":"new","currency":1,"superCurrency":2,"exp":"lots","weapons":[]})");
    EXPECT_EQ(DataHolder::Player()->Name, "me");
    GetPlayerInfoResponse badWeapon;
    badWeapon.Process(R"({"error":0,"name":"new","currency":1,"superCurrency":2,"exp":5,"weapons":[{"id":1}]})");
    EXPECT_EQ(DataHolder::Player()->Name, "me");
    GetPlayerInfoResponse good;
    good.Process(R"({"error":0,"name":"new","currency":1,"superCurrency":2,"exp":5,"weapons":[]})");
    EXPECT_EQ(DataHolder::Player()->Name, "new");
    EXPECT_TRUE(DataHolder::Player()->Weapons.empty());
    EXPECT_EQ(DataHolder::Player()->Experience, 5);
    EXPECT_EQ(DataHolder::Player()->ID, -1);  // no service id was ever stored
}

// With no stored version the reply is neither saved nor treated as critical, and it completes
// normally. With 2.0 stored, the critical 2.5 is saved and logged, and the success completion is
// held back, so the shared count stays at 1.
TEST_F(ReplyTest, VersionRepliesChangeNothingUntilAVersionIsStored) {
    Calls calls;
    GetVersionResponse first;
    Wire(first, calls);
    first.Process(R"({"error":0,"version":"2.5","critical":true})");
    EXPECT_FALSE(device.Prefs().HasKey("serverVersion"));
    EXPECT_EQ(calls.noError, 1);
    device.Prefs().SetFloat("serverVersion", 2.0f);
    GetVersionResponse critical;
    Wire(critical, calls);
    critical.Process(R"({"error":0,"version":"2.5","critical":true})");
    EXPECT_EQ(device.Prefs().GetFloat("serverVersion"), 2.5f);
    EXPECT_EQ(calls.noError, 1);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Critical update"));
}

TEST_F(ReplyTest, QuestCountryRatingAndWeaponReplies) {
    GetQuestResponse quest;
    quest.Process(
        R"({"error":0,"name":"Q","description":"d","time":2000000000,"rewardType":1,"reward":5,"event":1,"goalValue":5})");
    ASSERT_NE(DailyQuestsManager::CurrentQuest(), nullptr);
    EXPECT_EQ(DailyQuestsManager::CurrentQuest()->Goal.Code(), "15noextra");
    EXPECT_TRUE(DailyQuestsManager::CurrentQuest()->Goal.SpecialConditions.empty());
    // The extra conditions arrive as a list of one-member objects and are merged into one set,
    // giving event 2, goal 3, least value 8, cumulative 0 and distance. The past time does not
    // keep the quest from becoming the current one.
    GetQuestResponse withExtra;
    withExtra.Process(
        R"({"error":0,"name":"Q","description":"d","time":1,"rewardType":1,"reward":5,"event":2,"goalValue":3,)"
        R"("extra":[{"minValue":"8"},{"cumulative":0},{"distance":300}]})");
    EXPECT_EQ(DailyQuestsManager::CurrentQuest()->Goal.Code(), "2380di8");

    // Rows carry no country of their own and take 23 from the table. The local player's entry
    // brings only position and value, so its name and country come from the current player, hence
    // 44. Row b is second in the reply but first by position.
    GetRatingCountryResponse country;
    country.Process(
        R"({"error":0,"countryId":23,"players":[{"name":"a","userId":1,"position":2,"value":5,"facebookId":""},)"
        R"({"name":"b","userId":2,"position":1,"value":9,"facebookId":"x"}],"dateStart":0,"dateEnd":100,)"
        R"("localPlayer":{"position":7,"value":3}})");
    const RatingTable& table = DataHolder::CountryRating();
    ASSERT_EQ(table.Contents.size(), 2u);
    EXPECT_EQ(table.Contents[0].Name, "b");
    for (const auto& row : table.Contents) EXPECT_EQ(row.Country, 23);
    ASSERT_TRUE(table.LocalPlayer);
    EXPECT_EQ(table.LocalPlayer->Name, "me");
    EXPECT_EQ(table.LocalPlayer->Country, 44);
    EXPECT_EQ(table.DateEnd, 100 + 86399);

    DataHolder::GameWeapons() = std::vector<Weapon>{MakeWeapon(305, AimType::Ravenshot)};
    // This read settles 301 as the choice for sight 2 before 305 is owned. Without it, the check
    // after the reply would not show that a new weapon leaves an existing choice alone.
    ASSERT_EQ(me->GetActiveWeaponID(2), 301);
    AddWeaponResponse known(305);
    known.Process(R"({"error":0,"level":2})");
    EXPECT_EQ(me->GetWeaponLevel(305), 2);
    EXPECT_EQ(me->GetActiveWeaponID(2), 301);  // the sight had its default already
    AddWeaponResponse unknown(250);
    unknown.Process(R"({"error":0,"level":1})");
    EXPECT_TRUE(me->HasWeapon(250));  // added, though no asset makes it active
    EXPECT_TRUE(device.Log().Contains("Wrong ID provided: no weapon with such ID: 250"));
}

TEST_F(ReplyTest, AFinishedTournamentIsAnnouncedUntilItsBoxIsClosedOnce) {
    std::vector<std::vector<std::any>> boxes;
    // The replaced handler only records each box, so the test decides when one is closed. It
    // writes to a local vector and must not run after the test ends.
    MenuShell::Current().showMessageBox = [&](MenuShell::MessageBoxType type, std::any data) {
        EXPECT_EQ(type, MenuShell::MessageBoxType::TournamentEnd);
        boxes.push_back(std::any_cast<std::vector<std::any>>(data));
    };
    device.Prefs().SetInt("tournamentRegComplete", 1);
    // The end date is 2^32 + 100, too large for a 32-bit pref, so what gets stored is 100.
    const char* reply =
        R"({"error":0,"description":"w","dateStart":0,"dateEnd":4294967396,"playerCount":9,)"
        R"("playerPosition":2,"reward":[{"currency":500,"superCurrency":0},{"currency":0,"superCurrency":0}]})";
    GetFinishedTournamentResponse first;
    first.Process(reply);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(boxes[0][0]), "Tournament");
    EXPECT_EQ(std::any_cast<std::int32_t>(boxes[0][1]), 2);
    EXPECT_EQ(std::any_cast<std::int32_t>(boxes[0][3]), 500);
    EXPECT_EQ(device.Prefs().GetInt("tournamentRegComplete"), 0);             // at once
    EXPECT_FALSE(device.Prefs().HasKey("FinishedTournamentRewardReceived"));  // only when closed
    GetFinishedTournamentResponse again;
    again.Process(reply);
    EXPECT_EQ(boxes.size(), 2u);  // not closed yet: shown again
    // The fifth element is the function to run on closing. Running it for the first box is enough,
    // although the second box was never closed.
    std::any_cast<std::function<void()>>(boxes[0][4])();
    EXPECT_EQ(device.Prefs().GetInt("FinishedTournamentRewardReceived"), 100);  // the low 32 bits of the end
    // The flag is raised again to show that a tournament already marked as received is passed over
    // entirely: no box appears, and the flag keeps its 1.
    device.Prefs().SetInt("tournamentRegComplete", 1);
    GetFinishedTournamentResponse seen;
    seen.Process(reply);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(device.Prefs().GetInt("tournamentRegComplete"), 1);
}

// A successful reply stores the session id without logging it. A failed reply does log its raw
// text, so the id is replaced by *** there. The country arrives as the text "44" and is stored as
// a number.
TEST_F(ReplyTest, SessionIdsNeverReachTheLog) {
    AuthResponse auth;
    auth.Process(R"({"error":0,"sessionId":"SECRET-SESSION","countryId":"44","userId":7})");
    EXPECT_EQ(RequestManager::UserID(), 7);
    EXPECT_EQ(RequestManager::Country(), 44);
    EXPECT_EQ(RequestManager::SessionID(), "SECRET-SESSION");
    EXPECT_FALSE(device.Log().Contains("SECRET-SESSION"));
    BaseResponse failed;
    failed.Process(R"({"error":21,"sessionId":"SECRET-SESSION"})");
    EXPECT_FALSE(device.Log().Contains("SECRET-SESSION"));
    EXPECT_TRUE(device.Log().Contains(R"("sessionId":"***")"));
}

}  // namespace
