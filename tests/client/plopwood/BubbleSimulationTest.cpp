// The headless bubble-shooter board: scripted shots flown on its device's manual clock, its random
// colours drawn from the game's seed stream.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "client/plopwood/BubbleSimulation.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/random/Random.h"
#include "kits/bubble/BubbleGridBuilder.h"
#include "kits/bubble/ItemColor.h"

namespace {

using kit::bubble::BubbleGridBuilder;
using kit::bubble::ItemColor;
using Plopwood::BubbleSimulation;

std::string GridText(BubbleSimulation& sim, int rows) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < BubbleGridBuilder::kColumns; ++c) {
            const kit::bubble::Square* cell = sim.Controller().Grid().GetSquare(r, c);
            text += std::to_string(cell->Occupied() ? kit::bubble::KindIndex(cell->ball->color) : 0);
            text += c + 1 == BubbleGridBuilder::kColumns ? "\n" : " ";
        }
    }
    return text;
}

// What the stream's nth seed of a game seed draws from the colour table.
ItemColor ColorOfSeed(std::int32_t gameSeed, int n) {
    engine::Random generator(static_cast<std::uint32_t>(Plopwood::RandomSeed::SeedsFor(gameSeed)[n]));
    return kit::bubble::kColorTable[static_cast<std::size_t>(
        generator.Range(0, static_cast<int>(kit::bubble::kColorTable.size())))];
}

TEST(BubbleSimulation, TheSameSeedAndShotsGiveTheSameBoard) {
    const std::string level = "1 2 3 4 5 6 1 2 3 4\n7 7 7 7 7 7 7 7 7 7\n";
    BubbleSimulation a(level, 99), b(level, 99), other(level, 100);
    const std::vector<std::pair<int, int>> shots{{2, 0}, {2, 3}, {2, 5}, {3, 1}, {2, 9}, {3, 4}, {2, 7}};
    for (const auto& [row, col] : shots) {
        for (BubbleSimulation* sim : {&a, &b, &other}) {
            if (!sim->Controller().Grid().GetSquare(row, col)->Occupied()) {
                EXPECT_TRUE(sim->Shoot(row, col));
            }
        }
    }
    EXPECT_EQ(GridText(a, 6), GridText(b, 6));
    EXPECT_EQ(a.Score(), b.Score());
    EXPECT_EQ(a.SeedsUsed(), b.SeedsUsed());
    EXPECT_NE(GridText(a, 6), GridText(other, 6));
}

TEST(BubbleSimulation, EveryRandomColourIsThePlayersNextSeedOfTheGameStream) {
    constexpr std::int32_t kGameSeed = 2024;
    // Three random cells, then the two start balls: five seeds of player 1, in that order.
    BubbleSimulation sim("7 7 7\n", kGameSeed, 1);
    EXPECT_EQ(sim.SeedsUsed(), 5);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(sim.Controller().Grid().GetSquare(0, col)->ball->color, ColorOfSeed(kGameSeed, col)) << col;
    }
    EXPECT_EQ(sim.Launching()->color, ColorOfSeed(kGameSeed, 3));
    EXPECT_EQ(sim.Next()->color, ColorOfSeed(kGameSeed, 4));

    // A shot's next ball takes the sixth.
    ASSERT_TRUE(sim.Shoot(3, 4));
    EXPECT_EQ(sim.SeedsUsed(), 6);
    EXPECT_EQ(sim.Next()->color, ColorOfSeed(kGameSeed, 5));
}

TEST(BubbleSimulation, AShotFliesOnTheDevicesClockAtTheKitsSpeed) {
    BubbleSimulation sim("8 8 8 8 8 8 8 8 8 8\n", 7);
    const auto fired = sim.Launching();
    const kit::bubble::Square& cell = *sim.Controller().Grid().GetSquare(1, 4);
    const float distance = (cell.position - fired->position).Magnitude();
    const std::int64_t before = sim.Device().Time().FrameCount();
    const double start = sim.Device().Time().GameTime();
    ASSERT_TRUE(sim.Shoot(1, 4));
    const double flown = sim.Device().Time().GameTime() - start;
    // The flight, one step of searching, and the attachment, all in the device's own frames.
    EXPECT_NEAR(flown, distance / kit::bubble::BubbleGameController::kFlightSpeed, 0.07);
    EXPECT_EQ(sim.Device().Time().FrameCount() - before, std::llround(flown / 0.02));
    EXPECT_EQ(cell.ball, fired);
    EXPECT_FALSE(sim.Shoot(1, 4)) << "a taken cell is no target";
}

}  // namespace
