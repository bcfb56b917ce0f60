/*
 * Checks the rifle game's small helpers against values worked out by hand: levels from experience,
 * angles, rounding, colours, bot names, rewards and the byte form of a vector. The level tests
 * build a table with round steps directly, so that each threshold can be computed on paper. The
 * CommonUtils tests run on a device, because several helpers read its level resource, its saved
 * preferences or the current player.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/common/LevelTable.h"
#include "client/ravenshot/common/NetSerializationUtils.h"
#include "client/ravenshot/data/DataHolder.h"
#include "engine/Prefs.h"
#include "client/ravenshot/RifleDevice.h"

namespace {

using rifle_test::RifleDevice;

// Steps 100, 200, ..., 1500: E(k) = 50 k (k + 1), S = 12000, T(1) = 15000, T(2) = 18750.
LevelTable HundredSteps() {
    // Each pair is a level and the experience it costs on top of the level before. Level 3
    // therefore starts at 100 + 200 + 300 = 600.
    std::vector<std::pair<int, int>> steps;
    for (int k = 1; k <= 15; ++k) steps.emplace_back(k, k * 100);
    return LevelTable(steps);
}

// cutOff is the experience at which the reached level starts, cap the experience at which the next
// one starts.
struct LevelCase {
    std::int64_t exp;
    int level;
    std::int64_t cutOff;
    std::int64_t cap;
};

TEST(LevelTableTest, LevelsCutOffsAndCapsAroundTheTableAndBeyond) {
    const LevelTable table = HundredSteps();
    ASSERT_EQ(table.Start(3), 600);
    ASSERT_EQ(table.Beyond(0), 12000);
    // Past the table each threshold is a quarter more than the last: 12000, 15000, 18750, then
    // 23437.5, which is cut to the 23437 expected below.
    ASSERT_EQ(table.Beyond(1), 15000);
    const std::vector<LevelCase> cases{
        {-5, 0, 0, 100},            // negative experience
        {0, 0, 0, 100},             // below E(1)
        {100, 1, 100, 300},         // exactly E(1)
        {600, 3, 600, 1000},        // exactly E(3)
        {11000, 14, 10500, 12000},  // between E(14) and S
        {12000, 15, 12000, 15000},  // S
        {14999, 15, 12000, 15000},  // T(1) - 1
        {15000, 16, 15000, 18750},  // T(1)
        {18750, 17, 18750, 23437},  // T(2)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exp);
        EXPECT_EQ(table.ExpToLevel(c.exp), c.level);
        EXPECT_EQ(table.GetExpToCutOff(c.exp), c.cutOff);
        EXPECT_EQ(table.GetExpCap(c.exp), c.cap);
    }
}

TEST(LevelTableTest, TheQuarterStepsStopAtTheLargestExperienceInsteadOfOverflowing) {
    const LevelTable table = HundredSteps();
    // 500 quarter steps from 12000 would go far past 64 bits, so the result stops at the maximum.
    EXPECT_EQ(table.Beyond(500), LevelTable::MaxExperience);
    const std::int64_t top = LevelTable::MaxExperience;
    const int level = table.ExpToLevel(top);
    EXPECT_GT(level, 15);
    // Growing by a quarter, 12000 leaves the 64-bit range after about 154 steps, so the top level
    // cannot be much above 15 + 154.
    EXPECT_LT(level, 200);
    EXPECT_LE(table.GetExpToCutOff(top), top);
    // No threshold lies above the maximum, so the cap there is the maximum itself.
    EXPECT_EQ(table.GetExpCap(top), top);
    // Every threshold beyond the table is increasing until the cap, never wrapping negative.
    std::int64_t previous = 0;
    for (int j = 0; j < 120; ++j) {
        const std::int64_t t = table.Beyond(j);
        // Equal neighbours are allowed, since thresholds repeat once they have reached the
        // maximum.
        EXPECT_GE(t, previous);
        previous = t;
    }
}

TEST(LevelTableTest, BrokenTablesAreRefused) {
    // In order: a repeated id, a step that is no number, a missing id, a negative step, no levels
    // at all, an unclosed document and a foreign root element. All of them must end in the same
    // exception type.
    const std::vector<std::string> broken{
        "<levels><level id=\"1\"><exp>10</exp></level><level id=\"1\"><exp>20</exp></level></levels>",
        "<levels><level id=\"1\"><exp>ten</exp></level></levels>",
        "<levels><level><exp>10</exp></level></levels>",
        "<levels><level id=\"1\"><exp>-3</exp></level></levels>",
        "<levels></levels>",
        "<levels><level id=\"1\">",
        "<other/>",
    };
    for (const auto& xml : broken) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(LevelTable::FromXml(xml), std::runtime_error);
    }
}

class CommonUtilsTest : public RifleDevice {};

TEST_F(CommonUtilsTest, TheGameTableIsReadFromItsResource) {
    const LevelTable& levels = CommonUtils::Levels();
    EXPECT_EQ(levels.TableLevels(), 15);
    EXPECT_EQ(CommonUtils::ExpToLevel(levels.Start(4)), 4);
    EXPECT_EQ(CommonUtils::GetExpCap(levels.Start(4)), levels.Start(5));
    // One point into level 4 still gives the start of level 4.
    EXPECT_EQ(CommonUtils::GetExpToCutOff(levels.Start(4) + 1), levels.Start(4));
}

TEST_F(CommonUtilsTest, SmallNumberHelpers) {
    EXPECT_EQ(CommonUtils::GetSuperCurrencyRewardForLevel(16), 21);
    // Level 0 gives a negative reward; the result is not held at zero.
    EXPECT_EQ(CommonUtils::GetSuperCurrencyRewardForLevel(0), -27);
    EXPECT_EQ(CommonUtils::GetSuperCurrencyRewardForLevel(15), 20);
    EXPECT_EQ(CommonUtils::GetSuperCurrencyRewardForLevel(1), 1);
    EXPECT_EQ(CommonUtils::GetExpForLvl(3), 210);
    EXPECT_TRUE(CommonUtils::PlayerHasEnoughCurrencies(1 << 30, 1 << 30));
    bool called = false;
    CommonUtils::ChangePlayerBalance(10, 1, "quest", true, [&] { called = true; });
    // The callback has not run by the time the call returns.
    EXPECT_FALSE(called);
}

// An angle outside the range is first tried a full turn away; if that is outside too, the nearer
// bound is taken. 350 becomes -10 and fits. 120 in 0 to 90 becomes -240, which does not fit, and
// 120 is only 30 from 90, so the result is 90.
TEST_F(CommonUtilsTest, ClampAngle) {
    struct Case {
        float angle, min, max, expected;
    };
    const std::vector<Case> cases{
        {350, -30, 30, -10},  // wrapped into the range
        {200, -30, 30, -30},  // -160 is nearer to -30
        {10, -30, 30, 10},    // inside
        {-40, -30, 30, -30},  // below: -400 is still outside, -30 nearer
        {5, 10, 80, 10},      // a positive range: 365 still outside, 10 nearer
        {40, 10, 80, 40},    {0, 0, 90, 0}, {120, 0, 90, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(CommonUtils::ClampAngle(c.angle, c.min, c.max), c.expected);
    }
}

TEST_F(CommonUtilsTest, TruncateRoundsHalfAwayFromZero) {
    struct Case {
        float value;
        int digits;
        float expected;
    };
    // Despite its name the helper rounds. 2.5 gives 3 and 0.125 gives 0.13, where rounding half to
    // even would give 2 and 0.12. Digits below zero count as none.
    const std::vector<Case> cases{{2.345f, 2, 2.35f}, {2.5f, 0, 3.0f},    {-2.5f, 0, -3.0f},
                                  {1.234f, -1, 1.0f}, {0.125f, 2, 0.13f}, {7.0f, 3, 7.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(CommonUtils::Truncate(c.value, c.digits), c.expected);
    }
}

TEST_F(CommonUtilsTest, ColoursAndTexts) {
    const engine::Color orange = CommonUtils::HexToColor("FF8000");
    EXPECT_FLOAT_EQ(orange.r, 1.0f);
    // Hex 80 is 128, and 128 / 255 is about 0.502. Alpha is not in the text and becomes 1.
    EXPECT_NEAR(orange.g, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(orange.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.a, 1.0f);
    // The last one has the right length of six, so only checking the digits can refuse it.
    for (const char* bad : {"", "FF80", "GG8000", "#12345"}) {
        EXPECT_THROW(CommonUtils::HexToColor(bad), std::invalid_argument) << bad;
    }
    // 0.5 * 255 is 127.5, which is cut to 127 and not rounded up.
    EXPECT_EQ(CommonUtils::ConvertColorToColor32(engine::Color(1.0f, 0.5f, 0.0f, 1.0f)),
              (engine::Color32{255, 127, 0, 255}));

    // Only leading spaces go. Text made of nothing but spaces comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> spaces{
        {"  ab ", "ab "}, {"   ", "   "}, {"", ""}, {"ab", "ab"}, {" a b", "a b"}};
    for (const auto& [in, out] : spaces) EXPECT_EQ(CommonUtils::RemoveEmptySpaces(in), out) << '"' << in << '"';
}

TEST_F(CommonUtilsTest, TheBotIsAGuestNumberedAboveTheLocalPlayersId) {
    auto player = std::make_shared<PlayerData>();
    player->ID = 7;
    // The holder shares this object, so the ID changed further down reaches the helper without
    // another call.
    DataHolder::SetPlayer(player);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string name = CommonUtils::GetRandomBotName();
        ASSERT_EQ(name.rfind("Guest", 0), 0u) << name;
        const int n = std::stoi(name.substr(5));
        EXPECT_GE(n, 7 + 150);
        EXPECT_LT(n, 7 + 3000);
        seen.insert(n);
    }
    // Shows that the names vary and are not one fixed number within the range.
    EXPECT_GT(seen.size(), 100u);
    player->ID = INT32_MAX;  // the number is formed in 64 bits
    const std::string top = CommonUtils::GetRandomBotName();
    EXPECT_GT(std::stoll(top.substr(5)), static_cast<long long>(INT32_MAX));
    for (int i = 0; i < 50; ++i) {
        const int weapon = CommonUtils::GetRandomBotWeaponOfType(2);
        EXPECT_GE(weapon, 301);
        EXPECT_LE(weapon, 303);
    }
}

TEST_F(CommonUtilsTest, AchievementsAndTheirTakenRewards) {
    EXPECT_EQ(CommonUtils::GetAchievementSteps("sharpshooter"), 10);
    // Starting at -1 shows that both outputs are written, also with zeros once the reward is
    // taken.
    int currency = -1, super = -1;
    EXPECT_TRUE(CommonUtils::GetRewardValue("sharpshooter", currency, super));
    EXPECT_EQ(currency, 300);
    EXPECT_EQ(super, 1);
    device.Prefs().SetInt("achievement_sharpshooter", 1);
    EXPECT_FALSE(CommonUtils::GetRewardValue("sharpshooter", currency, super));
    EXPECT_EQ(currency, 0);
    EXPECT_EQ(super, 0);
    EXPECT_THROW(CommonUtils::GetAchievementSteps("nope"), std::out_of_range);
}

TEST(NetSerializationUtilsTest, AVectorIsEightBigEndianBytes) {
    // The leading byte shows that the vector is appended and existing content kept. 1.5 is
    // 3FC00000 and -2 is C0000000, high byte first.
    std::vector<std::uint8_t> out{0xAA};
    EXPECT_EQ(NetSerializationUtils::SerializeVector2(out, engine::Vec2(1.5f, -2.0f)), 8);
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0xAA, 0x3F, 0xC0, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00}));
    const engine::Vec2 back = NetSerializationUtils::DeserializeVector2(std::span(out).subspan(1));
    EXPECT_EQ(back.x, 1.5f);
    EXPECT_EQ(back.y, -2.0f);
    const std::vector<std::uint8_t> shortInput{0x3F, 0xC0, 0x00};
    EXPECT_THROW(NetSerializationUtils::DeserializeVector2(shortInput), std::invalid_argument);
}

}  // namespace
