#include <gtest/gtest.h>

#include "client/brixel/BoardFixture.h"
#include "client/brixel/DataManagerRig.h"
#include "client/brixel/LevelToJson.h"
#include "engine/random/Random.h"

namespace brixel_test {
namespace {

// The mover's own board, and the copy another device replays: other frame rate, other animation
// step (the copy is not the local player's board there), the same game seed.
struct TwoDevices {
    TwoDevices(int level, double ownStep, double copyStep)
        : ownDevice(MakeDevice(ownStep)), copyDevice(MakeDevice(copyStep)) {
        AddDataManager(*ownDevice, 0, {level, 4242}, 60);
        AddDataManager(*copyDevice, 1, {level, 4242}, 60);
        own = std::make_unique<BoardSimulation>(*ownDevice, BoardSimulation::Options{.playerId = 0, .isLocal = true});
        copy =
            std::make_unique<BoardSimulation>(*copyDevice, BoardSimulation::Options{.playerId = 0, .isLocal = false});
    }
    std::unique_ptr<engine::Device> ownDevice;
    std::unique_ptr<engine::Device> copyDevice;
    std::unique_ptr<BoardSimulation> own;
    std::unique_ptr<BoardSimulation> copy;
};

TEST(BoardDeterminism, ACopyFedTheSameMovesSettlesToTheSameTextAtAnyFrameRateAndStep) {
    struct Case {
        int level;
        double ownStep;
        double copyStep;
    };
    const Case cases[] = {
        {1, 1.0 / 60.0, 1.0 / 23.0}, {2, 1.0 / 30.0, 1.0 / 144.0}, {3, 1.0 / 60.0, 0.1}, {5, 1.0 / 45.0, 1.0 / 60.0}};
    for (const Case& c : cases) {
        TwoDevices run(c.level, c.ownStep, c.copyStep);
        ASSERT_TRUE(run.own->Load()) << c.level;
        ASSERT_TRUE(run.copy->Load()) << c.level;
        EXPECT_FLOAT_EQ(run.own->Board().animationTime, 0.25f);
        EXPECT_FLOAT_EQ(run.copy->Board().animationTime, 0.15f);
        ASSERT_EQ(run.own->Text(), run.copy->Text()) << c.level;
        run.own->Start();
        run.copy->Start();

        // The owner plays; after each of its moves has settled the copy replays it and settles.
        std::vector<std::string> ownTexts;
        std::vector<BoardSimulation::Move> moves;
        while (moves.size() < 25) {
            ASSERT_TRUE(run.own->Settle());
            auto move = run.own->FirstMove();
            if (!move) break;
            ASSERT_TRUE(run.own->Play(*move));
            ASSERT_TRUE(run.own->Settle());
            moves.push_back(*move);
            ownTexts.push_back(run.own->Text());
        }
        ASSERT_GE(moves.size(), 10u) << c.level;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            ASSERT_TRUE(run.copy->Play(moves[i])) << c.level << " move " << i;
            ASSERT_TRUE(run.copy->Settle());
            ASSERT_EQ(run.copy->Text(), ownTexts[i]) << "level " << c.level << " move " << i;
        }
        EXPECT_EQ(LevelToJson::GetHash(run.own->Board()), LevelToJson::GetHash(run.copy->Board()));
        EXPECT_EQ(run.own->Board().gameState.score, run.copy->Board().gameState.score) << c.level;
    }
}

TEST(BoardDeterminism, AScriptedGameEndsWithTheClockAndReplaysAlike) {
    TwoDevices run(3, 1.0 / 60.0, 1.0 / 37.0);
    ASSERT_TRUE(run.own->Load());
    ASSERT_TRUE(run.copy->Load());
    run.own->Start();
    const auto moves = run.own->PlayScripted(120.0);
    EXPECT_TRUE(run.own->Scene().finished);
    EXPECT_LE(run.own->Board().currentLimit, 0);
    EXPECT_GT(moves.size(), 10u);
    run.copy->Start();
    for (const auto& move : moves) {
        ASSERT_TRUE(run.copy->Settle());
        // A stuck board reshuffles before its owner can move again; the copy, which draws the
        // same reshuffle, waits for it as the owner did.
        for (int frame = 0; !run.copy->FirstMove() && frame < 2000; ++frame) run.copy->Settle();
        ASSERT_EQ(run.copy->FirstMove(), move);
        ASSERT_TRUE(run.copy->Play(move));
    }
    ASSERT_TRUE(run.copy->Settle());
    EXPECT_EQ(run.copy->Text(), run.own->Text());
}

}  // namespace
}  // namespace brixel_test
