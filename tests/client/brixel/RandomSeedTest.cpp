#include "client/brixel/RandomSeed.h"

#include <gtest/gtest.h>

#include "client/brixel/BoardFixture.h"
#include "client/brixel/DataManagerRig.h"
#include "engine/random/Random.h"

namespace brixel_test {
namespace {

Brixel::RandomSeed& MakeSeeds(engine::Device& device) {
    engine::Device::Scope scope(device);
    auto& seeds = device.CreateObject("RandomSeed")->AddComponent<Brixel::RandomSeed>();
    seeds.Initialize();
    return seeds;
}

TEST(RandomSeed, TablesComeFromTheGameSeedAlone) {
    auto plain = MakeDevice();
    auto zero = MakeDevice();
    auto other = MakeDevice();
    AddDataManager(*zero, 0, {1, 0});
    AddDataManager(*other, 0, {1, 9});
    const auto& a = MakeSeeds(*plain);
    const auto& b = MakeSeeds(*zero);
    const auto& c = MakeSeeds(*other);
    ASSERT_EQ(a.seeds.size(), 13u);
    ASSERT_EQ(a.players.size(), 4u);
    for (const auto& table : a.seeds) {
        ASSERT_EQ(table.size(), 2048u);
        for (int v : table) ASSERT_TRUE(v >= 0 && v < 256);
    }
    EXPECT_EQ(a.seeds, b.seeds);
    EXPECT_NE(a.seeds, c.seeds);
    EXPECT_EQ(Brixel::RandomSeed::instance(*plain), &a);
}

TEST(RandomSeed, SetSeedReseedsFromTheTableAndCountsPerPlayer) {
    auto device = MakeDevice();
    auto& seeds = MakeSeeds(*device);
    engine::Device::Scope scope(*device);
    auto drawAfter = [&](int p, int x, int y) {
        EXPECT_TRUE(seeds.SetSeed(p, x, y));
        return engine::Random::Of(*device).Next();
    };
    auto expected = [&](int value) { return engine::Random(static_cast<std::uint32_t>(value)).Next(); };

    EXPECT_EQ(drawAfter(1, 3, 5), expected(seeds.seeds[3][5]));
    EXPECT_EQ(seeds.players[1][3], 1);
    EXPECT_EQ(drawAfter(1, 3, 5), expected(seeds.seeds[3][6]));
    // Player 2's counter is its own.
    EXPECT_EQ(drawAfter(2, 3, 5), expected(seeds.seeds[3][5]));
    // A received list replaces the counters whole.
    seeds.players[2] = std::vector<int>(12, 40);
    EXPECT_EQ(drawAfter(2, 3, 5), expected(seeds.seeds[3][45]));
    EXPECT_EQ(seeds.players[1][3], 2);
}

TEST(RandomSeed, SeedsPastTheTablesAreRefusedAndChangeNothing) {
    auto device = MakeDevice();
    auto& seeds = MakeSeeds(*device);
    seeds.players[0][5] = 2047;
    struct Case {
        int player, x, y;
    };
    const Case cases[] = {{4, 0, 0}, {-1, 0, 0}, {0, 12, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 2048}, {0, 5, 1}};
    engine::Device::Scope scope(*device);
    for (const Case& c : cases) {
        engine::Random::Of(*device).InitState(5);
        const auto before = seeds.players;
        EXPECT_FALSE(seeds.SetSeed(c.player, c.x, c.y)) << c.player << "," << c.x << "," << c.y;
        EXPECT_EQ(seeds.players, before);
        EXPECT_EQ(engine::Random::Of(*device).GetState(), engine::Random(5).GetState());
    }
    EXPECT_TRUE(seeds.SetSeed(0, 5, 0));
    EXPECT_TRUE(device->Log().Contains(engine::LogLevel::Error, "past the end of the seed table"));
}

}  // namespace
}  // namespace brixel_test
