/*
 * Checks what a board looks like right after a level is loaded and how single new tiles are
 * chosen. Most tests write a small level, load it through a rig or a BoardSimulation, and compare
 * pictures, board texts, goal lists or pool counts. Tests that depend on a draw reseed the
 * device's generator directly before the call under test, because any other draw in between would
 * shift the result. Failed loads are judged by the errors the scene collected and by a board text
 * that has not changed.
 */
#include <gtest/gtest.h>

#include "client/brixel/BoardFixture.h"
#include "client/brixel/DataManagerRig.h"
#include "client/brixel/LevelToJson.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/random/Random.h"

namespace brixel_test {
namespace {

using kit::match3::Collectable;
using kit::match3::CollectableType;
using kit::match3::Goal;

// Makes height equal rows of '?', the picture letter for a cell whose candy is drawn when the
// level loads.
Level AllRandom(int width, int height) {
    return LevelOf(std::vector<std::string>(static_cast<std::size_t>(height), std::string(width, '?')));
}

TEST(BoardSetup, OneLevelGivesOneStartPositionOnEveryBoardAndDevice) {
    const Level level = AllRandom(8, 8);
    BoardRig first(level);
    BoardRig second(level, {}, 1.0 / 23.0);
    ASSERT_TRUE(first.loaded && second.loaded);
    EXPECT_EQ(first.Picture(), second.Picture());
    EXPECT_EQ(first.sim->Text(), second.sim->Text());

    // A second board on the first device, after other draws: the start seed wins.
    engine::Random::Of(*first.device).InitState(12345);
    // This board has another player and is not local, and the generator of its device was just
    // reseeded. None of that may change the start position.
    BoardSimulation other(*first.device, {.playerId = 1, .isLocal = false});
    ASSERT_TRUE(other.Load(kit::match3::LevelJson::Write(level)));
    EXPECT_EQ(other.Text(), first.sim->Text());
    // Random candies never start a line of three.
    EXPECT_TRUE(first.board().DetectPossibleSwaps().size() > 0);
    for (const auto& row : first.Picture()) EXPECT_EQ(row.find("RRR"), std::string::npos);
}

// Which level and limit a board takes, and how long its steps last, by whether a data manager
// exists and whose board it is.
TEST(BoardSetup, LevelLimitAndAnimationStepFollowTheRecordAndTheOwner) {
    // localIndex goes to the data manager and boardPlayer to the board. The step is 0.25 when the
    // two are equal or no data manager exists, and 0.15 when they differ.
    struct Case {
        const char* name;
        bool dataManager;
        int localIndex;
        int boardPlayer;
        float step;
        int levelId;
        int limit;
    };
    const Case cases[] = {
        {"no data manager: test level, 60 s", false, 0, 1, 0.25f, 2, 60},
        {"own board: instruction 0, record's time", true, 1, 1, 0.25f, 4, 75},
        {"another player's board", true, 1, 0, 0.15f, 4, 75},
    };
    for (const Case& c : cases) {
        auto device = MakeDevice();
        // Level 4 says moves; the board plays on time all the same.
        if (c.dataManager) AddDataManager(*device, c.localIndex, {4, 0}, 75);
        // testLevel is 2 in each case but decides only when there is no data manager. With one,
        // the level is 4, the first entry of its list, and the limit is 75 instead of 60.
        BoardSimulation sim(*device, {.playerId = c.boardPlayer, .testLevel = 2});
        ASSERT_TRUE(sim.Load()) << c.name;
        EXPECT_FLOAT_EQ(sim.Board().animationTime, c.step) << c.name;
        EXPECT_EQ(sim.Board().level.id, c.levelId) << c.name;
        EXPECT_EQ(sim.Board().level.limitType, kit::match3::LimitType::Time) << c.name;
        EXPECT_EQ(sim.Board().currentLimit, c.limit) << c.name;
    }
}

TEST(BoardSetup, AMissingOrBrokenLevelShowsAnErrorAndLeavesTheBoardAsItWas) {
    auto device = MakeDevice();
    BoardSimulation missing(*device, {.testLevel = 999});
    EXPECT_FALSE(missing.Load());
    ASSERT_EQ(missing.Scene().errors.size(), 1u);
    EXPECT_NE(missing.Scene().errors[0].find("BrixelLevels/999"), std::string::npos);
    EXPECT_TRUE(missing.Scene().popups.IsOpen("Popups/ErrorPopup"));
    // Nothing was loaded on this board before, so a failed load has to leave it without tiles.
    EXPECT_TRUE(missing.Board().tiles.empty());

    BoardRig rig(AllRandom(5, 5));
    const std::string before = rig.sim->Text();
    std::string broken = kit::match3::LevelJson::Write(AllRandom(5, 5));
    // 16 is the length of "Common.CandyTile", so the text stays well-formed JSON and only the type
    // name is unknown. The second text breaks off in the middle of an object. Both are tried on a
    // loaded board, which must survive them.
    broken.replace(broken.find("Common.CandyTile"), 16, "Common.CakeTile");
    EXPECT_FALSE(rig.sim->Load(broken));
    EXPECT_FALSE(rig.sim->Load("{\"id\": 1"));
    EXPECT_EQ(rig.scene().errors.size(), 2u);
    EXPECT_EQ(rig.sim->Text(), before);
}

TEST(BoardSetup, CollectablesAlreadyOnTheBoardCountAgainstTheGoals) {
    Level level = LevelOf({"c??", "???", "???"});
    level.goals = {Goal{Goal::Kind::CollectCollectable, 0, 2, {}, {}, {}, CollectableType::Cherry},
                   Goal{Goal::Kind::CollectCollectable, 0, 1, {}, {}, {}, CollectableType::Watermelon}};
    level.collectableChance = 100;
    BoardRig rig(level);
    // Two cherries are wanted and one is on the board already, so one is left to come, next to the
    // one watermelon.
    EXPECT_EQ(rig.board().eligibleCollectables,
              (std::vector<CollectableType>{CollectableType::Cherry, CollectableType::Watermelon}));
    // No collectable is drawn at set-up, whatever the chance: the one cherry is the level's.
    int fruit = 0;
    for (auto* t : rig.board().tiles) fruit += kit::match3::IsCollectable(t) ? 1 : 0;
    EXPECT_EQ(fruit, 1);
}

// The first draw of a refill decides a collectable: r <= chance. Seeds chosen so that r is 0 and
// so that it is not.
TEST(BoardSetup, RefillCollectablesFollowTheChance) {
    // A new generator for each seed shows the value that the board's first draw will have after
    // InitState with that seed. Searching for the seeds keeps the cases valid if the generator's
    // sequence changes.
    auto firstDraw = [](std::uint32_t seed) {
        engine::Random r(seed);
        return r.Range(0, 100);
    };
    std::uint32_t zero = 0, high = 0;
    while (firstDraw(zero) != 0) ++zero;
    while (firstDraw(high) < 50) ++high;

    struct Case {
        const char* name;
        int chance;
        std::uint32_t seed;
        bool collectable;
    };
    // The comparison includes equality, so chance 0 still yields a fruit when the draw is 0. The
    // seed in high gives at least 50, which is above 0 but within 99.
    const Case cases[] = {
        {"chance 0, draw 0", 0, zero, true},
        {"chance 0, a higher draw", 0, high, false},
        {"chance 99, a high draw", 99, high, true},
    };
    for (const Case& c : cases) {
        Level level = LevelOf({"...", "...", "..."});
        level.goals = {Goal{Goal::Kind::CollectCollectable, 0, 1, {}, {}, {}, CollectableType::Cherry}};
        level.collectableChance = c.chance;
        // With refillStream off, the draw comes from the device's own generator, so the InitState
        // below decides what CreateTile makes.
        BoardRig rig(level, {.refillStream = false});
        engine::Device::Scope scope(*rig.device);
        engine::Random::Of(*rig.device).InitState(c.seed);
        kit::match3::Tile* tile = rig.board().CreateTile(1, 1, true);
        ASSERT_TRUE(tile) << c.name;
        EXPECT_EQ(kit::match3::IsCollectable(tile), c.collectable) << c.name;
        // The goal asks for a single cherry. Making it empties the list; if a candy comes instead,
        // the cherry stays eligible.
        EXPECT_EQ(rig.board().eligibleCollectables.empty(), c.collectable) << c.name;
        engine::ObjectPool::Return(&tile->GetGameObject());
    }

    // With every draw a collectable, the list runs out and candies follow.
    Level level = LevelOf({"...", "...", "..."});
    level.goals = {Goal{Goal::Kind::CollectCollectable, 0, 2, {}, {}, {}, CollectableType::Watermelon}};
    level.collectableChance = 100;
    BoardRig rig(level);
    engine::Device::Scope scope(*rig.device);
    // All nine cells are refilled. The first two take the watermelons that the goal allows and the
    // other seven get candies, although the chance is still 100.
    rig.board().ApplyGravityInternal();
    int fruit = 0;
    for (auto* t : rig.board().tiles) fruit += kit::match3::IsCollectable(t) ? 1 : 0;
    EXPECT_EQ(fruit, 2);
    EXPECT_TRUE(rig.board().eligibleCollectables.empty());
}

TEST(BoardSetup, ARandomCandyNeverCompletesALineAndFallsBackWhenNoColourIsLeft) {
    struct Case {
        const char* name;
        std::vector<CandyColor> colors;
        std::vector<CandyColor> allowed;
    };
    // Cell (2, 2) has two reds above it and two to its left, so red would complete a column and a
    // row at once. It may be taken off the list only once: red, blue and green must leave both
    // blue and green. With red alone the list becomes empty, and the draw falls back to the
    // level's colours.
    const Case cases[] = {
        {"red twice excluded once",
         {CandyColor::Red, CandyColor::Blue, CandyColor::Green},
         {CandyColor::Blue, CandyColor::Green}},
        {"only the other colour", {CandyColor::Red, CandyColor::Blue}, {CandyColor::Blue}},
        {"one colour: nothing left, so any", {CandyColor::Red}, {CandyColor::Red}},
    };
    for (const Case& c : cases) {
        BoardRig rig(LevelOf({"..R..", "..R..", "RR..."}, {}, c.colors));
        ASSERT_TRUE(rig.loaded) << c.name;
        engine::Device::Scope scope(*rig.device);
        std::vector<int> seen(6, 0);
        // Sixty fixed seeds give each allowed colour room to turn up and repeat the same draws on
        // every run. Each tile goes back to its pool before the next one is made.
        for (std::uint32_t seed = 0; seed < 60; ++seed) {
            engine::Random::Of(*rig.device).InitState(seed);
            kit::match3::Tile* tile = rig.board().CreateTile(2, 2, false);
            ASSERT_TRUE(tile) << c.name;
            ++seen[static_cast<std::size_t>(kit::match3::AsCandy(tile)->color)];
            engine::ObjectPool::Return(&tile->GetGameObject());
        }
        for (int color = 0; color < 6; ++color) {
            const bool allowed =
                std::find(c.allowed.begin(), c.allowed.end(), static_cast<CandyColor>(color)) != c.allowed.end();
            EXPECT_EQ(seen[static_cast<std::size_t>(color)] > 0, allowed) << c.name << " colour " << color;
        }
    }
}

// The two shades come from separate pools, so only their sum can be compared with the number of
// cells.
int LentBackgrounds(BoardRig& rig) {
    auto& pool = *rig.board().tilePool;
    return static_cast<int>(pool.lightBackground->LentCount() + pool.darkBackground->LentCount());
}

TEST(BoardSetup, EmptyCellsGetABackgroundAndHolesNothingAndAReloadDoesNotScaleThemAgain) {
    BoardRig rig(LevelOf({"R.#", "GB#", "BGR"}));
    // Nine cells less two holes. The '.' cell has no tile but still counts.
    EXPECT_EQ(LentBackgrounds(rig), 7);
    EXPECT_EQ(rig.Picture(), (std::vector<std::string>{"R.#", "GB#", "BGR"}));

    // Takes the first active child as the sample. The -1 means that none was active, and makes the
    // comparison with the tile width fail.
    auto lentScale = [&] {
        for (engine::GameObject* child : rig.board().tilePool->darkBackground->GetGameObject().Children()) {
            if (child->ActiveSelf()) return child->GetTransform().LocalScale().x;
        }
        return -1.0f;
    };
    const float scale = lentScale();
    EXPECT_FLOAT_EQ(scale, rig.board().tileW * 0.8f);
    // The reload draws its backgrounds from the same pools. Applying the factor 0.8 to an object
    // that already has it would give 0.64 of the tile width here, and keeping the old ones lent
    // would give 14 instead of 7.
    ASSERT_TRUE(rig.sim->Load(rig.sim->Text()));
    EXPECT_FLOAT_EQ(lentScale(), scale);
    EXPECT_EQ(LentBackgrounds(rig), 7);
}

}  // namespace
}  // namespace brixel_test

namespace brixel_test {
namespace {

TEST(BoardSetup, APositionWithoutASwapAsksTheOthersForTheirBoards) {
    auto device = MakeDevice();
    BoardSimulation sim(*device);
    int asked = 0;
    auto subscription = sim.Board().OnAskForBoard.Add([&] { ++asked; });
    // The six cells hold two candies of each colour, so no swap can line up three. In the next
    // level, swapping the two cells of the middle column puts RRR in row 0, and nobody is asked.
    ASSERT_TRUE(sim.Load(kit::match3::LevelJson::Write(LevelOf({"RGB", "GBR"}))));
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(sim.Load(kit::match3::LevelJson::Write(LevelOf({"RGR", "GRB"}))));
    EXPECT_EQ(asked, 1);
    // The restart path only answers.
    engine::Device::Scope scope(*device);
    // The same position without a swap makes ResetLevelData return false, so on this path the
    // caller has to act on the result.
    EXPECT_FALSE(sim.Board().ResetLevelData(kit::match3::LevelJson::Write(LevelOf({"RGB", "GBR"}))));
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace brixel_test
