/*
 * Feeds literal server replies to the JSON decoder and checks the records that come out, along
 * with the conversions built on them: player entries into game sessions, and transactions into
 * history rows. Most tests go through one helper that fails on undecodable text, while the last
 * one calls the decoder directly to see it refuse. One group game text is shared by several tests
 * and embedded in larger replies, so a change to it affects all of them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/services/AbandonGameResponseMessage.h"
#include "client/services/AddPendingWithdrawTransactionResponseData.h"
#include "client/services/CashierParametersData.h"
#include "client/services/DemoGameMetadataResponse.h"
#include "client/services/DepositTransactionHistoryResponse.h"
#include "client/services/GameOptionsResponse.h"
#include "client/services/GameSessionHistoryResponse.h"
#include "client/services/GamesInfoResponseMessage.h"
#include "client/services/GeneralAssetInfo.h"
#include "client/services/IsMailAvailableResponse.h"
#include "client/services/IsUserNameAvailableResponse.h"
#include "client/services/PreProcessTransactionResponse.h"
#include "client/services/RealMoneyPackage.h"
#include "client/services/ResponseData.h"
#include "client/services/SearchOpponentsResponse.h"
#include "client/services/SendGiftVerificationCodeResponse.h"
#include "client/services/SessionDataResponse.h"
#include "client/services/TransactionHistory.h"
#include "client/services/UnregisterFromGroupGameResponse.h"
#include "client/services/VerifyGiftCodeResponse.h"
#include "client/services/WithdrawTransactionHistoryResponse.h"
#include "engine/json/Reader.h"

namespace {

using engine::json::Decode;

// Decodes text, failing the test when it does not decode.
template <class T>
T Decoded(std::string_view text) {
    // The failure message shows the decoder's error together with the text. The test then goes on
    // with a default T, so checks on optional parts need an ASSERT before they dereference.
    auto result = Decode<T>(text);
    EXPECT_TRUE(result.Decoded()) << result.error << "\n" << text;
    return result.value.value_or(T{});
}

// Adjacent literals that the compiler joins into one JSON object. The two players differ on
// purpose: the first entry is complete, while the second has a null picture and lacks the id, the
// group id and the times, which shows how absent values decode.
constexpr const char* GroupGame =
    R"({"ServerAddress":"127.0.0.1:5055","Region":"eu","Ended":false,)"
    R"("GroupGameInstructions":{"Instructions":[3,918273]},"Prize":10.50,"GameId":"BRIXEL-1","BuyIn":5.00,)"
    R"("MaxNumberOfPlayers":2,"MoneyStatus":2,"VSComp":false,"GroupGameId":"GG-17","State":2,"Enrolled":2,)"
    R"("PlayStartDateTime":"2024-05-01 18:03:11","RoomName":"room-GG-17","PlayerTtl":60000,"EmptyRoomTtl":0,)"
    R"("Sessions":[)"
    R"({"Country":"IL","AIDifficulty":0,"Index":0,"CurrentUser":true,"Picture":[137,80,78,71],"Ended":false,)"
    R"("WinningStatusMessageShowed":false,"WinningStatus":0,"Id":"PS-1","UserId":"U-1","GroupGameId":"GG-17",)"
    R"("LastUpdateTime":"2024-05-01 18:03:40","TimeLeft":"00:02:31","StartedToPlay":true,"Score":125,)"
    R"("UserName":"ann","IsComp":false,"IsRobot":false,"WeakMoveInterval":0,"WeakMoveRank":0},)"
    R"({"Country":"DE","AIDifficulty":3,"Index":1,"CurrentUser":false,"Picture":null,"Ended":true,)"
    R"("WinningStatus":2,"UserId":"U-2","Score":80.5,"UserName":"bo\"b","IsComp":false,"IsRobot":true,)"
    R"("WeakMoveInterval":4,"WeakMoveRank":2}]})";

TEST(RepliesTest, SessionPollCarriesBalancesGroupGameAndPlayersOnline) {
    // The text starts as a std::string because two character pointers cannot be joined with +. The
    // reply also contains ServerTime with a text that is no time, and decoding has to succeed
    // regardless.
    auto reply = Decoded<ResponseData<SessionDataResponse>>(
        std::string(R"({"Data":{"GroupGameSession":)") + GroupGame +
        R"(,"RealMoneyStatus":{"Available":95.00,"InPlay":5.00,"MoneyStatus":2},)"
        R"("GameSearchSuggestions":[{"GameId":"BRIXEL-1","GroupGameId":"GG-18","BuyIn":1.50,"Prize":2.70,"RoomSize":2}],)"
        R"("GamesOnlineUsersInfo":[{"GameId":"brixel-1","OnlineUsers":14}],"IsDepositGiftAllowed":true,)"
        R"("RegistrationGift":5.5,"ServerTime":"ignored"},"ServerCode":1,"Message":""})");
    ASSERT_TRUE(reply.Data);
    const SessionDataResponse& data = *reply.Data;
    ASSERT_TRUE(data.RealMoneyStatus);
    // Amounts are compared as text to show that the decimal keeps its written digits: 95.00 stays
    // "95.00" and does not shrink to "95".
    EXPECT_EQ(data.RealMoneyStatus->Available.ToString(), "95.00");
    EXPECT_EQ(data.RealMoneyStatus->InPlay.ToString(), "5.00");
    EXPECT_TRUE(data.IsDepositGiftAllowed);
    EXPECT_EQ(data.RegistrationGift, 5.5);
    ASSERT_EQ(data.GameSearchSuggestions->size(), 1u);
    EXPECT_EQ((*data.GameSearchSuggestions)[0].BuyIn.ToString(), "1.50");
    EXPECT_EQ((*data.GameSearchSuggestions)[0].RoomSize, 2);
    ASSERT_EQ(data.GamesOnlineUsersInfo->size(), 1u);
    EXPECT_EQ((*data.GamesOnlineUsersInfo)[0].OnlineUsers, 14);

    ASSERT_TRUE(data.GroupGameSession);
    const GroupGameSessionMessage& group = *data.GroupGameSession;
    // The state arrives as the number 2 and has to become the named value.
    EXPECT_EQ(group.State, GroupGameState::Playing);
    EXPECT_EQ(group.Prize.ToString(), "10.50");
    EXPECT_EQ(group.BuyIn.ToString(), "5.00");
    // The extra brackets around the vector are needed, because the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ(group.GroupGameInstructions->Instructions, (std::vector<std::int32_t>{3, 918273}));
    EXPECT_EQ(group.RoomName, "room-GG-17");
    EXPECT_EQ(group.PlayerTtl, 60000);
    ASSERT_EQ(group.Sessions->size(), 2u);
    const GroupGameUserSessionMessage& second = (*group.Sessions)[1];
    // The JSON text has an escaped quote in the name, and the record holds the plain quote.
    EXPECT_EQ(second.UserName, "bo\"b");
    EXPECT_EQ(second.WinningStatus, GamesWinningStatus::Win);
    EXPECT_EQ(second.Score, 80.5);
    // A null picture gives an empty optional, while the list of numbers in the first entry becomes
    // bytes.
    EXPECT_FALSE(second.Picture);
    EXPECT_EQ((*group.Sessions)[0].Picture, (std::vector<std::uint8_t>{137, 80, 78, 71}));
}

// Checks the conversion from the server's player entry to the session type that the game works
// with. Several fields change their name on the way, such as UserName to PlayerName, Score to
// UserScore and Ended to GameSessionEnded.
TEST(RepliesTest, APlayerEntryBecomesTheHostedGamesSession) {
    auto group = Decoded<GroupGameSessionMessage>(GroupGame);
    ASSERT_EQ(group.Sessions->size(), 2u);
    UserSession first = (*group.Sessions)[0].GetUserSession();
    EXPECT_EQ(first.UserId, "U-1");
    EXPECT_EQ(first.PlayerName, "ann");
    EXPECT_EQ(first.PlayerImage, (std::vector<std::uint8_t>{137, 80, 78, 71}));
    EXPECT_EQ(first.UserScore, 125);
    EXPECT_EQ(first.LastUpdate, "2024-05-01 18:03:40");
    EXPECT_TRUE(first.CurrentUser);
    // The entry has a TimeLeft of 00:02:31, but it is not carried over: the game's time count
    // starts at 0.
    EXPECT_EQ(first.GameTimeCount, 0);

    UserSession second = (*group.Sessions)[1].GetUserSession();
    EXPECT_EQ(second.Index, 1);
    EXPECT_EQ(second.AIDifficulty, 3);
    EXPECT_TRUE(second.GameSessionEnded);
    EXPECT_EQ(second.WinningStatus, GamesWinningStatus::Win);
    EXPECT_TRUE(second.IsRobot);
    EXPECT_FALSE(second.IsComp);
    EXPECT_EQ(second.WeakMoveInterval, 4);
    EXPECT_EQ(second.WeakMoveRank, 2);
    // The session's picture and update time are plain values, so what was null or absent in the
    // entry turns into an empty vector and an empty string.
    EXPECT_TRUE(second.PlayerImage.empty());
    EXPECT_TRUE(second.LastUpdate.empty());
}

// A group game spells the computer flag VSComp, the practice metadata VsComp; each only so.
TEST(RepliesTest, EachRecordMatchesItsOwnSpellingOfTheComputerFlag) {
    // Keys are matched with their exact case. The other spelling counts as an unknown key, which
    // is skipped, and the flag keeps its default of false. The texts hold a single key, so these
    // records also decode with their other fields absent.
    EXPECT_TRUE(Decoded<GroupGameSessionMessage>(R"({"VSComp":true})").VSComp);
    EXPECT_FALSE(Decoded<GroupGameSessionMessage>(R"({"VsComp":true})").VSComp);
    EXPECT_TRUE(Decoded<DemoGameMetadataResponse>(R"({"VsComp":true})").VsComp);
    EXPECT_FALSE(Decoded<DemoGameMetadataResponse>(R"({"VSComp":true})").VsComp);
}

TEST(RepliesTest, PracticeGameOptionsSearchAndUnregister) {
    // A practice game comes with its player list inside the reply. The second entry gives little
    // more than an id, the computer flag and an index, which has to be enough.
    auto demo = Decoded<ResponseData<DemoGameMetadataResponse>>(
        R"({"Data":{"Region":"eu","VsComp":true,"GameInstructions":[0,4,1200],"RoomName":"demo-U-1",)"
        R"("PlayerTtl":0,"EmptyRoomTtl":0,"ServerAddress":"","ID":"x","UsersSessions":[{"UserId":"U-1",)"
        R"("CurrentUser":true,"Index":0},{"UserId":"COMP","IsComp":true,"Index":1,"AIDifficulty":2}]},)"
        R"("ServerCode":1,"Message":""})");
    ASSERT_TRUE(demo.Data);
    EXPECT_EQ(demo.Data->GameInstructions, (std::vector<std::int32_t>{0, 4, 1200}));
    // An empty address is a present value and must not be confused with an absent one.
    EXPECT_EQ(demo.Data->ServerAddress, "");
    ASSERT_EQ(demo.Data->UsersSessions->size(), 2u);
    EXPECT_TRUE((*demo.Data->UsersSessions)[1].IsComp);

    auto options = Decoded<ResponseData<GameOptionsResponse>>(
        R"({"Data":{"GamesOptions":[{"BuyIn":1,"RoomSize":2,"Prize":1.80},{"BuyIn":5.00,"RoomSize":3,"Prize":13.50}]},)"
        R"("ServerCode":1})");
    ASSERT_EQ(options.Data->GamesOptions->size(), 2u);
    // The number of decimals follows the text of each value: 1 prints as "1" and 1.80 as "1.80",
    // even within the same offer.
    EXPECT_EQ((*options.Data->GamesOptions)[0].BuyIn.ToString(), "1");
    EXPECT_EQ((*options.Data->GamesOptions)[0].Prize.ToString(), "1.80");
    EXPECT_EQ((*options.Data->GamesOptions)[1].Prize.ToString(), "13.50");

    // Here the group game sits next to a balance object, where the session poll above has it next
    // to several lists. The same text has to decode in both places.
    auto search = Decoded<ResponseData<SearchOpponentsResponse>>(
        std::string(R"({"Data":{"Done":true,"MoneyStatus":{"Available":90.00,"InPlay":10.00,"MoneyStatus":2},)") +
        R"("GroupGameSession":)" + GroupGame + R"(},"ServerCode":1,"Message":""})");
    EXPECT_TRUE(search.Data->Done);
    EXPECT_EQ(search.Data->MoneyStatus->InPlay.ToString(), "10.00");
    EXPECT_EQ(search.Data->GroupGameSession->GroupGameId, "GG-17");

    auto unregister = Decoded<ResponseData<UnregisterFromGroupGameResponse>>(
        R"({"Data":{"Done":false,"MoneyStatus":null},"ServerCode":504,"Message":"Too late"})");
    // A refusal can still carry a data object. Its null balance stays absent, and the number 504
    // becomes the named error code.
    EXPECT_FALSE(unregister.Data->Done);
    EXPECT_FALSE(unregister.Data->MoneyStatus);
    EXPECT_EQ(unregister.ServerCode, ErrorCodes::GG_CANNOT_UNREGISTER_AT_THIS_STEP);
    EXPECT_EQ(unregister.Message, "Too late");
}

TEST(RepliesTest, CatalogueAndGeneralAssetInfo) {
    // The links are written with escaped slashes, as some JSON writers do, and have to come out as
    // plain addresses.
    auto games = Decoded<ResponseData<GamesInfoResponseMessage>>(
        R"({"Data":{"Games":[{"CloudAppId":"app-1","MaxResumeTimeSeconds":30,"MaxStartTimeSeconds":20,)"
        R"("StopGameDisconnectionSeconds":15,"MaxPlayTimeSeconds":180,"GameId":"BRIXEL-1","GameName":"Brixel",)"
        R"("Genre":"Puzzle","Description":"Match three.","InstructionsImage":"http:\/\/127.0.0.1:5010\/how.png",)"
        R"("Icon":"http:\/\/127.0.0.1:5010\/logo.png","ComingSoon":0,"LossOnAbandon":true,)"
        R"("WebMobilePortraitMode":true,"Order":2,"AssetBundleVersion":4294967301,"AssetBundleDevVersion":7,)"
        R"("WebGameLink":null,"WebDevGameLink":"http:\/\/127.0.0.1:5010\/bundles\/"}]},"ServerCode":1})");
    ASSERT_EQ(games.Data->Games->size(), 1u);
    const GameInfoMessage& game = (*games.Data->Games)[0];
    EXPECT_EQ(game.GameName, "Brixel");
    EXPECT_EQ(game.MaxPlayTimeSeconds, 180);
    EXPECT_EQ(game.StopGameDisconnectionSeconds, 15);
    EXPECT_EQ(game.Icon, "http://127.0.0.1:5010/logo.png");
    // 4294967301 is 2 to the power of 32 plus 5. A 32-bit field would cut it down to 5 or refuse
    // it, so the version needs a 64-bit type.
    EXPECT_EQ(game.AssetBundleVersion, 4294967301);
    EXPECT_EQ(game.Order, 2);
    EXPECT_FALSE(game.WebGameLink);

    auto info = Decoded<ResponseData<GeneralAssetInfo>>(
        R"({"Data":{"GeneralAssetBundleDevLink":"http:\/\/127.0.0.1:5010\/bundles\/","GeneralAssetBundleDevVersion":3,)"
        R"("MobileVersion":"1.4.2","MobileLatestVersionLink":"https:\/\/example.com\/get",)"
        R"("MobileSpecialUpgradeMessage":""},"ServerCode":1})");
    EXPECT_EQ(info.Data->MobileVersion, "1.4.2");
    // The upgrade message is present but empty, while the link checked next does not occur in the
    // reply at all. The record keeps the two apart.
    EXPECT_EQ(info.Data->MobileSpecialUpgradeMessage, "");
    EXPECT_FALSE(info.Data->GeneralAssetBundleLink);
}

TEST(RepliesTest, CashierAndGiftReplies) {
    // The minimum is a JSON number, whereas the package amounts below are JSON strings. Each
    // record accepts its own kind, and the last test of this file shows the opposite kinds being
    // refused.
    auto cashier = Decoded<ResponseData<CashierParametersData>>(
        R"({"Data":{"MinimumWithdrawAmount":5.00,"WithdrawDescriptionURL":null},"ServerCode":1,"Message":null})");
    EXPECT_EQ(cashier.Data->MinimumWithdrawAmount.ToString(), "5.00");

    // Data is a list itself here, not an object that holds one.
    auto packages = Decoded<ResponseData<std::vector<RealMoneyPackage>>>(
        R"({"Data":[{"PayPalAmount":"10","Id":"PK-1","Amount":"12","Price":"10","ImageUrl":"http:\/\/h\/1.png"},)"
        R"({"PayPalAmount":"50","Id":"PK-2","Amount":"50","Price":"50","ImageUrl":null}],"ServerCode":1})");
    ASSERT_EQ(packages.Data->size(), 2u);
    EXPECT_EQ((*packages.Data)[0].Amount, "12");
    EXPECT_EQ((*packages.Data)[1].Id, "PK-2");

    auto payment = Decoded<ResponseData<PreProcessTransactionResponse>>(
        R"({"Data":{"TransactionURL":"http:\/\/127.0.0.1:5010\/pay?token=a1b2"},"ServerCode":1})");
    EXPECT_EQ(payment.Data->TransactionURL, "http://127.0.0.1:5010/pay?token=a1b2");

    // The reply has both an error code and a transaction id, so the presence of data does not mean
    // success. Callers have to look at ServerCode.
    auto withdrawal = Decoded<ResponseData<AddPendingWithdrawTransactionResponseData>>(
        R"({"Data":{"PendingTransactionId":"W-3"},"ServerCode":790,"Message":"Not enough money"})");
    EXPECT_EQ(withdrawal.Data->PendingTransactionId, "W-3");
    EXPECT_EQ(withdrawal.ServerCode, ErrorCodes::MN_NOT_ENOUGH_TO_WITHRAW);

    // The decoded reply is a temporary that lives until the end of the whole statement, so reading
    // through its Data inside the macro is valid.
    EXPECT_EQ(Decoded<ResponseData<SendGiftVerificationCodeResponse>>(R"({"Data":{"RequestId":"R-9"},"ServerCode":1})")
                  .Data->RequestId,
              "R-9");
    EXPECT_EQ(Decoded<ResponseData<VerifyGiftCodeResponse>>(R"({"Data":{"RegistrationGift":7.5},"ServerCode":1})")
                  .Data->RegistrationGift,
              7.5);
}

// Covers data that is a single flag in an object, a bare string or a bare boolean, so the reply
// template has to work for plain types as well as for records.
TEST(RepliesTest, AccountRepliesWithBareData) {
    EXPECT_TRUE(Decoded<ResponseData<IsUserNameAvailableResponse>>(R"({"Data":{"IsAvailable":true},"ServerCode":1})")
                    .Data->IsAvailable);
    EXPECT_FALSE(Decoded<ResponseData<IsMailAvailableResponse>>(R"({"Data":{"IsAvailable":false},"ServerCode":1})")
                     .Data->IsAvailable);
    EXPECT_EQ(Decoded<ResponseData<std::string>>(R"({"Data":"Mail sent","ServerCode":1,"Message":""})").Data,
              "Mail sent");
    // An error reply with null data is still a well-formed reply: it decodes, and Data is simply
    // empty.
    EXPECT_FALSE(
        Decoded<ResponseData<std::string>>(R"({"Data":null,"ServerCode":601,"Message":"Wrong password"})").Data);
    EXPECT_TRUE(Decoded<ResponseData<bool>>(R"({"Data":true,"ServerCode":1})").Data);
}

TEST(RepliesTest, GameHistoryPage) {
    // The first row is complete and includes a whole group game. The second has just a name, a
    // status and a profit, and rows of both kinds have to fit on one page.
    auto page = Decoded<ResponseData<GameSessionHistoryResponse>>(
        std::string(R"({"Data":{"TotalNumOfRecords":23,"GameSessionHistoryItems":[)") +
        R"({"GameName":"Brixel","GameId":"BRIXEL-1","DateTime":"01\/05\/2024 18:06","WinningStatus":2,"BuyIn":5,)"
        R"("TablePrize":9.5,"UserProfit":4.5,"RoomSize":2,"AccountStateAfter":"104.50","GroupGameSessionMessage":)" +
        GroupGame + R"(},{"GameName":"Kordax","WinningStatus":7,"UserProfit":-5}]},"ServerCode":1})");
    // The total counts the whole history and not this page, so 23 next to two rows is consistent.
    EXPECT_EQ(page.Data->TotalNumOfRecords, 23);
    ASSERT_EQ(page.Data->GameSessionHistoryItems->size(), 2u);
    const GameSessionHistoryItem& won = (*page.Data->GameSessionHistoryItems)[0];
    EXPECT_EQ(won.DateTime, "01/05/2024 18:06");
    EXPECT_EQ(won.TablePrize, 9.5);
    EXPECT_EQ(won.AccountStateAfter, "104.50");
    EXPECT_EQ(ToString(won.WinningStatus), "Win");
    EXPECT_EQ(won.GroupGameSessionMessage->Sessions->size(), 2u);
    const GameSessionHistoryItem& odd = (*page.Data->GameSessionHistoryItems)[1];
    // A status number without a name is kept and shown as its digits, so one unknown value does
    // not spoil the page.
    EXPECT_EQ(ToString(odd.WinningStatus), "7");
    EXPECT_EQ(odd.UserProfit, -5);
}

TEST(RepliesTest, WinningStatusRowText) {
    // Besides the five named values, the table tries 7 and -1, which lie above and below them.
    // Both come back as plain digits with the sign kept.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "None"}, {1, "Lose"}, {2, "Win"}, {3, "Tie"}, {4, "Canceled"}, {7, "7"}, {-1, "-1"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(ToString(static_cast<WinningStatus>(number)), text) << number;
    }
}

TEST(RepliesTest, TransactionHistoryRowsFromBothLists) {
    // The three deposits lose their amounts step by step: the first has price and chips, the
    // second a null price, the third neither. The expected row texts are "50/60", "/15" and "/",
    // so the slash stays even when both sides are missing.
    auto deposits = Decoded<ResponseData<std::vector<DepositTransactionHistoryResponse>>>(
        R"({"Data":[{"Comment":"ok","ChipsCount":"60","Id":"D-1","DateTimeRequested":"2024-05-01 10:00",)"
        R"("Price":"50","UserId":"U-1","Succeeded":true,"DateTimeHandled":"2024-05-01 10:01","Image":[1,2],)"
        R"("PaymentMethod":"Paypal"},{"Id":"D-2","Price":null,"ChipsCount":"15"},{"Id":"D-3"}],"ServerCode":1})");
    auto withdrawals = Decoded<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>>(
        R"({"Data":[{"Comment":null,"Amount":"30","Id":"W-1","DateTimeRequested":"yesterday","UserId":"U-1",)"
        R"("Succeeded":false,"DateTimeHandled":null,"PaymentMethod":"Paypal"}],"ServerCode":1})");
    ASSERT_EQ(deposits.Data->size(), 3u);
    ASSERT_EQ(withdrawals.Data->size(), 1u);

    // The expected amount is optional because the row's own Amount is, so an absent value could
    // not pass for an empty text.
    struct Case {
        TransactionHistory row;
        std::optional<std::string> amount;
        const char* type;
    };
    const Case cases[] = {
        {TransactionHistory((*deposits.Data)[0]), "50/60", "Deposit"},
        {TransactionHistory((*deposits.Data)[1]), "/15", "Deposit"},
        {TransactionHistory((*deposits.Data)[2]), "/", "Deposit"},
        {TransactionHistory((*withdrawals.Data)[0]), "30", "Withdraw"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.row.Amount, c.amount) << c.row.Id.value_or("");
        EXPECT_EQ(c.row.Type, c.type);
        EXPECT_FALSE(c.row.UserId);  // never carried into a row
    }
    // Refers into the table by position: entry 0 is the complete deposit and entry 3 the
    // withdrawal. Cases added in between would shift the second one.
    const TransactionHistory& deposit = cases[0].row;
    EXPECT_EQ(deposit.Comment, "ok");
    EXPECT_EQ(deposit.DateTimeRequested, "2024-05-01 10:00");
    EXPECT_EQ(deposit.DateTimeHandled, "2024-05-01 10:01");
    EXPECT_TRUE(deposit.Succeeded);
    EXPECT_EQ(deposit.PaymentMethod, "Paypal");
    const TransactionHistory& withdrawal = cases[3].row;
    // The request time is passed on as text and never parsed, so a word like this survives
    // unchanged.
    EXPECT_EQ(withdrawal.DateTimeRequested, "yesterday");
    // A null comment stays absent in the row and does not become an empty text.
    EXPECT_FALSE(withdrawal.Comment);
    EXPECT_FALSE(withdrawal.Succeeded);
}

// Replies of the wrong kind never become records.
TEST(RepliesTest, WrongKindsDoNotDecode) {
    // The record type is a template argument, so each case brings a small function that decodes
    // into its own type. In order: text for a number, a number for text, an object for a list, 256
    // for a byte, 2147483648 for a 32-bit count (one above its maximum), and two replies that lack
    // a required key.
    const std::pair<const char*, std::function<bool(const char*)>> cases[] = {
        {R"({"Data":{"MinimumWithdrawAmount":"5.00"},"ServerCode":1})",
         [](const char* t) { return Decode<ResponseData<CashierParametersData>>(t).Undecodable(); }},
        {R"({"Data":[{"Id":5}],"ServerCode":1})",
         [](const char* t) { return Decode<ResponseData<std::vector<RealMoneyPackage>>>(t).Undecodable(); }},
        {R"({"Data":{"GamesOptions":{"BuyIn":1}},"ServerCode":1})",
         [](const char* t) { return Decode<ResponseData<GameOptionsResponse>>(t).Undecodable(); }},
        {R"({"Data":{"GroupGameSession":{"Sessions":[{"Picture":[256]}]}},"ServerCode":1})",
         [](const char* t) { return Decode<ResponseData<SessionDataResponse>>(t).Undecodable(); }},
        {R"({"Data":{"TotalNumOfRecords":2147483648},"ServerCode":1})",
         [](const char* t) { return Decode<ResponseData<GameSessionHistoryResponse>>(t).Undecodable(); }},
        {R"({"Done":true})", [](const char* t) { return Decode<AbandonGameResponseMessage>(t).Undecodable(); }},
        {R"({"ServerCode":1})", [](const char* t) { return Decode<AbandonGameResponseMessage>(t).Undecodable(); }},
    };
    for (const auto& [text, undecodable] : cases) {
        EXPECT_TRUE(undecodable(text)) << text;
    }
    // The counterpart to the last two cases: with both ServerCode and Done present the same record
    // decodes, so the missing key was the reason for the refusals.
    auto abandon = Decoded<AbandonGameResponseMessage>(R"({"ServerCode":1,"Done":true})");
    EXPECT_TRUE(abandon.Done);
    EXPECT_EQ(abandon.ServerCode, ErrorCodes::GENERAL_OK);
}

}  // namespace
