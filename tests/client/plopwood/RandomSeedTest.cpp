// The shared seed stream of the bubble-shooter game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/random/Random.h"

namespace {

// A device with a seed stream, and a data manager holding a record with these instructions.
struct StreamDevice {
    // The second instruction is the game seed: {0, 4711} and {0, 4712} differ in it, while {7, 0}
    // has seed 0. Without data the instructions are ignored. Initialize is left to the test, so
    // that its failure can be tested as well.
    explicit StreamDevice(std::vector<std::int32_t> instructions, bool withData = true) {
        engine::Device::Scope scope(device);
        if (withData) {
            auto& data = device.CreateObject("Data")->AddComponent<VelmoraDataManager>();
            auto record = std::make_shared<InitGameRequest>();
            record->GameInstructions = std::move(instructions);
            data.SetInitGame(record);
        }
        stream = &device.CreateObject("Seeds")->AddComponent<Plopwood::RandomSeed>();
    }
    // The value the shared generator was reseeded with, as its first draw shows.
    std::uint32_t Reseed(int player) {
        // Each call uses up one seed of the player, so it moves that player's counter on by one.
        engine::Device::Scope scope(device);
        stream->SetSeed(player);
        return engine::Random::Of(device).Next();
    }
    engine::Device device;
    Plopwood::RandomSeed* stream = nullptr;
};

TEST(PlopwoodSeeds, TheSameGameSeedGivesTheSameStreamOnEveryDevice) {
    StreamDevice a({0, 4711}), b({0, 4711}), other({0, 4712}), zero({7, 0}), alone({}, false);
    // Every device initializes its own stream under its own scope; nothing is shared between them
    // but the seed value.
    for (StreamDevice* d : {&a, &b, &other, &zero, &alone}) {
        engine::Device::Scope scope(d->device);
        d->stream->Initialize();
    }
    ASSERT_EQ(a.stream->singleSeeds.size(), 9999u);
    EXPECT_EQ(a.stream->singleSeeds, b.stream->singleSeeds);
    EXPECT_NE(a.stream->singleSeeds, other.stream->singleSeeds);
    EXPECT_EQ(zero.stream->singleSeeds, alone.stream->singleSeeds) << "seed 0 and no data manager agree";
    EXPECT_TRUE(std::all_of(a.stream->singleSeeds.begin(), a.stream->singleSeeds.end(),
                            [](int s) { return s >= 0 && s < 1024; }));

    // The same calls reseed alike; one player's draws leave another's counter alone.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Reseed(i % 2), b.Reseed(i % 2));
    // The five calls above go to players 0, 1, 0, 1, 0, which makes three draws for player 0 and
    // two for player 1.
    EXPECT_EQ(a.stream->Counter(0), 3);
    EXPECT_EQ(a.stream->Counter(1), 2);
    EXPECT_EQ(a.stream->Counter(2), 0);
    // Player 2's first seed is player 0's first seed: one list for all.
    StreamDevice c({0, 4711});
    {
        engine::Device::Scope scope(c.device);
        c.stream->Initialize();
    }
    // A new device is needed because player 0 of the first one has already moved on to entry 3.
    // Here both counters stand at 0, so both players read entry 0.
    const std::uint32_t first = c.Reseed(2);
    EXPECT_EQ(c.Reseed(0), first);
}

TEST(PlopwoodSeeds, AReceivedCounterReplacesTheLocalOneAndASecondStartBeginsAgain) {
    StreamDevice owner({0, 99}), copy({0, 99});
    for (StreamDevice* d : {&owner, &copy}) {
        engine::Device::Scope scope(d->device);
        d->stream->Initialize();
    }
    for (int i = 0; i < 7; ++i) owner.Reseed(1);
    // The copy has drawn nothing itself. Taking over the counter 7 makes its next draw read entry
    // 7, the same one the owner reads next.
    ASSERT_TRUE(copy.stream->SetCounter(1, owner.stream->Counter(1)));
    EXPECT_EQ(copy.Reseed(1), owner.Reseed(1));

    engine::Device::Scope scope(owner.device);
    // The owner has drawn eight times by now, and initializing again must put the counter back to
    // 0 rather than carry on.
    owner.stream->Initialize();
    EXPECT_EQ(owner.stream->Counter(1), 0);
}

TEST(PlopwoodSeeds, AccessesOutsideTheStreamAreRefusedInsteadOfReadingPastIt) {
    StreamDevice d({0, 5});
    engine::Device::Scope scope(d.device);
    d.stream->Initialize();
    EXPECT_THROW(d.stream->SetSeed(5), std::out_of_range);
    EXPECT_THROW(d.stream->SetSeed(-1), std::out_of_range);
    // The list has 9999 entries, so 9998 is the last index. One more draw is allowed and leaves
    // the counter at 9999; the next one throws and must not move it.
    ASSERT_TRUE(d.stream->SetCounter(0, 9998));
    EXPECT_NO_THROW(d.stream->SetSeed(0));
    EXPECT_THROW(d.stream->SetSeed(0), std::out_of_range) << "the 10000th seed of a player";
    EXPECT_EQ(d.stream->Counter(0), 9999);
    // A refused pair returns false and leaves the stored counter alone, as the check after the
    // loop shows for player 0.
    for (const auto& [player, counter] : std::vector<std::pair<int, int>>{{0, -1}, {0, 10000}, {5, 0}, {-1, 0}}) {
        EXPECT_FALSE(d.stream->SetCounter(player, counter)) << player << " " << counter;
    }
    EXPECT_EQ(d.stream->Counter(0), 9999);

    // A single instruction has no seed at index 1. That is an error, unlike a device without a
    // data manager, and no half-filled list may remain.
    StreamDevice few({3});
    engine::Device::Scope fewScope(few.device);
    EXPECT_THROW(few.stream->Initialize(), std::runtime_error);
    EXPECT_TRUE(few.stream->singleSeeds.empty());
}

}  // namespace
