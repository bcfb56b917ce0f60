/*
 * Pins the JSON text of the client's service messages in both directions, through Encode and
 * Decode. The requests are compared as whole strings, so a change in member order, escaping or
 * null handling fails a test. The replies are checked for what decoding tolerates, such as unknown
 * codes and absent optional members, and for what it rejects, such as a quoted number or a score
 * report with a member left out.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/services/AuthenticationRequest.h"
#include "client/services/AuthenticationResponse.h"
#include "client/services/ErrorCodes.h"
#include "client/services/RequestData.h"
#include "client/services/ResponseData.h"
#include "client/services/UpdateGroupGameSessionRequestMessage.h"
#include "client/services/UpdateSessionResponseMessage.h"
#include "engine/json/Reader.h"
#include "engine/json/Writer.h"

using engine::json::Decode;
using engine::json::Encode;

// Fields left unset go out as explicit nulls, and a slash is escaped, so pa/ss becomes pa\/ss. The
// record's members are sorted by name, but the envelope puts its flags before Data.
TEST(MessagesTest, EnvelopedLoginWhileNobodyIsLoggedIn) {
    AuthenticationRequest login;
    login.UserName = "ann";
    login.Password = "pa/ss";
    login.ClientVersion = "1.0.0";
    login.ClientIp = "127.0.0.1";
    EXPECT_EQ(Encode(RequestData<AuthenticationRequest>(login)),
              R"({"IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false,)"
              R"("Data":{"ClientIp":"127.0.0.1","ClientVersion":"1.0.0","GamesVersions":null,)"
              R"("Password":"pa\/ss","SessionId":null,"UserName":"ann"}})");
}

// The inner RequestData<> has no Data member at all, so an envelope without a payload writes four
// flags and not a null Data.
TEST(MessagesTest, EnvelopeOfFlagsAloneAsData) {
    EXPECT_EQ(Encode(RequestData<RequestData<>>(RequestData<>{})),
              R"({"IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false,)"
              R"("Data":{"IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false}})");
}

// A bare report has no Data wrapper: its flags sit among its own members, sorted with them between
// GroupGameId and UserId. The whole double 12.0 is written as 12, and ComputerScore, never set
// here, goes out as 0.
TEST(MessagesTest, BareScoreReportInOrdinalOrder) {
    UpdateGroupGameSessionRequestMessage report;
    report.GroupGameId = "G1";
    report.UserId = "U1";
    report.UserScore = 12.0;
    report.IsNativeMobile = true;
    EXPECT_EQ(Encode(report),
              R"({"ComputerScore":0,"GroupGameId":"G1","IsIPhone":false,"IsNativeMobile":true,)"
              R"("IsWeb":false,"IsWebMobile":false,"UserId":"U1","UserScore":12,"UserSessionEnded":false})");
}

TEST(MessagesTest, ServerCodesKeepTheirNumberKnownOrNot) {
    struct Case {
        const char* json;
        std::int32_t code;
    };
    // 509 has a named enumerator and 77 is cast through unchanged, so a code the client does not
    // know is still reported as its number. A reply without ServerCode decodes with 0 and is no
    // error.
    const Case cases[] = {
        {R"({"Data":true,"ServerCode":1,"Message":""})", 1},
        {R"({"Data":false,"ServerCode":509})", static_cast<std::int32_t>(ErrorCodes::GG_SEARCH_EMPTY)},
        {R"({"Data":true,"ServerCode":77})", 77},
        {R"({"Data":true})", 0},
    };
    for (const Case& c : cases) {
        auto reply = Decode<ResponseData<bool>>(c.json);
        ASSERT_TRUE(reply.Decoded()) << c.json << ": " << reply.error;
        EXPECT_EQ(static_cast<std::int32_t>(reply.value->ServerCode), c.code) << c.json;
    }
    // The type is still strict: the string "1" is not converted to the number 1.
    EXPECT_TRUE(Decode<ResponseData<bool>>(R"({"ServerCode":"1"})").Undecodable());
}

TEST(MessagesTest, LoginReply) {
    auto reply = Decode<ResponseData<AuthenticationResponse>>(
        R"({"ServerCode":1,"Data":{"Authenticated":true,"SessionId":"S-1",)"
        R"("PlayMoneyStatus":{"Available":3,"Whatever":[1]},)"
        R"("RealMoneyStatus":{"Available":10.50,"InPlay":0.00,"MoneyStatus":2},)"
        R"("UserData":{"Id":"U-1","Name":"ann","Picture":[255,216,255]}}})");
    ASSERT_TRUE(reply.Decoded()) << reply.error;
    EXPECT_EQ(reply.value->ServerCode, ErrorCodes::GENERAL_OK);
    // A reply without Message reaches the caller with no message.
    EXPECT_FALSE(reply.value->Message);
    const AuthenticationResponse& data = reply.value->Data.value();
    EXPECT_TRUE(data.Authenticated);
    EXPECT_EQ(data.SessionId, "S-1");
    ASSERT_TRUE(data.RealMoneyStatus);
    // The decimal keeps the digits it was sent with, so 10.50 does not shrink to 10.5, and it
    // encodes back with the same two places.
    EXPECT_EQ(data.RealMoneyStatus->Available.ToString(), "10.50");
    EXPECT_EQ(data.RealMoneyStatus->InPlay.ToString(), "0.00");
    EXPECT_EQ(data.RealMoneyStatus->MoneyStatus, MoneyStatus::Real);
    EXPECT_TRUE(data.PlayMoneyStatus);
    ASSERT_TRUE(data.UserData);
    EXPECT_EQ(data.UserData->Picture, (std::vector<std::uint8_t>{255, 216, 255}));
    // Members absent from the reply stay empty.
    EXPECT_FALSE(data.UserData->Email);
    EXPECT_FALSE(data.IsValidForRealMoney);

    // Members of the money status encode back as the same three.
    EXPECT_EQ(Encode(*data.RealMoneyStatus), R"({"Available":10.50,"InPlay":0.00,"MoneyStatus":2})");
    // The play money status decodes although its members, even Available, are not kept, so nothing
    // is left to write back.
    EXPECT_EQ(Encode(*data.PlayMoneyStatus), "{}");
}

TEST(MessagesTest, ScoreReportReplyNeedsEveryMember) {
    const std::pair<std::string, std::string> members[] = {
        {"Done", "true"},
        {"GameEnded", "true"},
        {"AllUsersWinningStatuses", "[2,1]"},
        {"AllUsersScores", "[125,80.5]"},
        {"ServerCode", "1"},
        {"GameCanceled", "false"},
    };
    // Builds the reply text with one member left out; an empty name matches none and gives the
    // complete reply. For example, reply("Done") starts with {"GameEnded":true.
    auto reply = [&](const std::string& without) {
        std::string text = "{";
        for (const auto& [name, value] : members) {
            if (name != without) {
                // A length above 1 means that something follows the opening brace, so a comma is
                // due even when the first member was skipped. The inner parentheses make the right
                // side a std::string; without them two character pointers would be added, which
                // does not compile.
                text += (text.size() > 1 ? "," : "") + ("\"" + name + "\":" + value);
            }
        }
        return text + "}";
    };
    auto complete = Decode<UpdateSessionResponseMessage>(reply(""));
    ASSERT_TRUE(complete.Decoded()) << complete.error;
    EXPECT_EQ(complete.value->AllUsersScores, (std::vector<double>{125, 80.5}));
    EXPECT_EQ(complete.value->AllUsersWinningStatuses, (std::vector<std::int32_t>{2, 1}));

    for (const auto& member : members) {
        auto missing = Decode<UpdateSessionResponseMessage>(reply(member.first));
        EXPECT_TRUE(missing.Undecodable()) << member.first;
        // The error must name the member, which shows that decoding failed for the omitted one and
        // not for another reason.
        EXPECT_EQ(missing.error, "missing member " + member.first);
    }
}
