#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/catalogue/GameInfoCache.h"
#include "engine/json/Reader.h"

namespace {

std::vector<std::string> Texts(const std::vector<engine::Decimal>& values) {
    std::vector<std::string> texts;
    for (const auto& value : values) texts.push_back(value.ToString());
    return texts;
}

TEST(GameInfoCacheTest, OptionsGrowAsDistinctAscendingListsFromRepliesWithCodeOne) {
    struct Step {
        const char* reply;
        std::vector<std::string> buyIns;
        std::vector<std::string> prizes;
        std::vector<std::int32_t> roomSizes;
    };
    const Step steps[] = {
        {R"({"Data":{"GamesOptions":[{"BuyIn":5,"RoomSize":2,"Prize":9.00},{"BuyIn":1,"RoomSize":3,"Prize":1.80},)"
         R"({"BuyIn":5,"RoomSize":2,"Prize":9.00}]},"ServerCode":1})",
         {"1", "5"},
         {"1.80", "9.00"},
         {2, 3}},
        {R"({"Data":{"GamesOptions":[{"BuyIn":10,"RoomSize":4,"Prize":18}]},"ServerCode":1})",
         {"1", "5", "10"},
         {"1.80", "9.00", "18"},
         {2, 3, 4}},
        // Another code changes nothing, whatever the reply carries.
        {R"({"Data":{"GamesOptions":[{"BuyIn":20,"RoomSize":6,"Prize":36}]},"ServerCode":2})",
         {"1", "5", "10"},
         {"1.80", "9.00", "18"},
         {2, 3, 4}},
        {R"({"Data":null,"ServerCode":1})", {"1", "5", "10"}, {"1.80", "9.00", "18"}, {2, 3, 4}},
        {R"({"Data":{"GamesOptions":null},"ServerCode":1})", {"1", "5", "10"}, {"1.80", "9.00", "18"}, {2, 3, 4}},
        // 5.00 is the 5 already held: the value held first stays.
        {R"({"Data":{"GamesOptions":[{"BuyIn":5.00,"RoomSize":2,"Prize":0.5}]},"ServerCode":1})",
         {"1", "5", "10"},
         {"0.5", "1.80", "9.00", "18"},
         {2, 3, 4}},
    };
    GameInfoCache cache(GameInfoMessage{});
    for (const Step& step : steps) {
        auto reply = engine::json::Decode<ResponseData<GameOptionsResponse>>(step.reply);
        ASSERT_TRUE(reply.Decoded()) << reply.error;
        cache.SetGameOtions(*reply.value);
        EXPECT_EQ(Texts(cache.AvailableBuyIn), step.buyIns) << step.reply;
        EXPECT_EQ(Texts(cache.PrizeList), step.prizes) << step.reply;
        EXPECT_EQ(cache.AvailableRoomSize, step.roomSizes) << step.reply;
    }
}

}  // namespace
