/*
 * Builds each board from a picture of letters, one string per row from top to bottom, runs one
 * stage of the board on it and compares the picture or the counters that result. Stages such as
 * the match pass, a hit, gravity or chocolate growth are called directly on the board under a
 * Device::Scope, so their effect can be read before another stage changes it. Whole moves go
 * through Play, and Settle runs them to their end. Where a refill makes the outcome depend on
 * draws, '?' stands for a cell that is not compared exactly.
 */
#include <gtest/gtest.h>

#include "client/brixel/BoardFixture.h"
#include "engine/random/Random.h"
#include "kits/match3/SoundPlayer.h"

namespace brixel_test {
namespace {

using kit::match3::ComplimentType;
using Pic = std::vector<std::string>;

// Plays the move and stops right after its match pass, before anything falls.
void SwapAndMatch(BoardRig& rig, BoardSimulation::Move move) {
    // A failed ASSERT returns from this helper only. The calling test goes on to its own
    // expectations, which then read a board that was not swapped.
    ASSERT_TRUE(rig.sim->Play(move));
    engine::Device::Scope scope(*rig.device);
    // If no swap were running, the loop below would end at once and the caller would read a board
    // whose match pass never ran.
    ASSERT_TRUE(rig.board().currentlySwapping);
    while (rig.board().currentlySwapping) rig.device->Step();
}

// Which special candy a player's match makes, and on which cell.
TEST(BoardMatches, ASwapMakesTheSpecialOfItsShapeWhereTheDraggedTileLanded) {
    // x and y are the cell where the dragged tile lands, which is the second pair of the move.
    // special is the letter read there after the pass, '.' for a cell that was cleared.
    struct Case {
        const char* name;
        Pic picture;
        BoardSimulation::Move move;
        int x, y;
        char special;
    };
    // The direction of the drag picks the stripe. In the first case the red at x 4 moves left and
    // row 0 reads RRRR, giving 'H'; in the second the red from row 1 moves up into the gap, giving
    // 'V' for the same four. In the L case the red lands on (2, 0), the corner of three reds in
    // row 0 and three in column 2, which is five cells.
    const Case cases[] = {
        {"four in a row by a horizontal swap", {"RRRGR", "BGBYB", "YBYGY"}, {4, 0, 3, 0}, 3, 0, 'H'},
        {"four in a row by a vertical swap", {"RRGR", "BBRB", "GYBY"}, {2, 1, 2, 0}, 2, 0, 'V'},
        {"five in a line", {"RRGRR", "BBRBB", "GYBYG"}, {2, 1, 2, 0}, 2, 0, '*'},
        {"five in an L", {"RRGR", "BBRG", "GGRB", "YBYG"}, {3, 0, 2, 0}, 2, 0, 'W'},
        {"five in a T", {"BRBG", "GRGB", "RGRB", "BRBG"}, {1, 3, 1, 2}, 1, 2, 'W'},
        {"three in a row: nothing", {"RRGR", "BBYB", "GYBY"}, {3, 0, 2, 0}, 2, 0, '.'},
    };
    for (const Case& c : cases) {
        BoardRig rig(LevelOf(c.picture));
        SwapAndMatch(rig, c.move);
        EXPECT_EQ(rig.At(c.x, c.y), c.special) << c.name;
        // A cleared cell has no candy to ask for a colour and the bomb is checked by its letter
        // alone. Striped and wrapped candies must keep the red of the match that made them.
        if (c.special != '.' && c.special != '*') {
            EXPECT_EQ(kit::match3::AsCandy(rig.board().GetTile(c.x, c.y))->color, CandyColor::Red) << c.name;
        }
    }
}

// HandleMatches runs here without a swap, so no dragged tile picks the cell and the special
// appears at the left end of its match. Nothing falls between the pass and the check, so cleared
// cells still show as dots.
TEST(BoardMatches, OnePassMakesOneSpecialAndAStripedCandyStopsSpecialsAndBlockHits) {
    // Two fours: only the first match taken (row 0) makes one, at its anchor.
    BoardRig twoFours(LevelOf({"BBBBO", "OYOYG", "GGGGY"}));
    {
        engine::Device::Scope scope(*twoFours.device);
        ASSERT_TRUE(twoFours.board().HandleMatches(false));
    }
    // The four greens in row 2 are cleared without a special, although the match is as long as the
    // one in row 0.
    EXPECT_EQ(twoFours.Picture(), (Pic{"H...O", "OYOYG", "....Y"}));

    // Row 0 makes its striped candy; row 2 holds one, so row 4 makes none and the marshmallow
    // under it stays; the special of row 0 stays too.
    BoardRig striped(LevelOf({"BBBBO", "OYOYO", "HRRYG", "YOYOY", "GGGGO", "MOYOY"}));
    {
        engine::Device::Scope scope(*striped.device);
        ASSERT_TRUE(striped.board().HandleMatches(false));
    }
    // The H in row 2 is red, so HRR is a match. Its stripe takes the Y and the G as well, which is
    // why the whole row is empty while row 4 loses only its four greens.
    EXPECT_EQ(striped.Picture(), (Pic{"H...O", "OYOYO", ".....", "YOYOY", "....O", "MOYOY"}));

    // Without a striped candy in the pass the marshmallow beside a match breaks.
    BoardRig plain(LevelOf({"GGGO", "MOYB"}));
    {
        engine::Device::Scope scope(*plain.device);
        ASSERT_TRUE(plain.board().HandleMatches(false));
    }
    // The marshmallow at (0, 1) lies directly below the first cleared cell, so it goes with the
    // match and counts as one collected block.
    EXPECT_EQ(plain.Picture(), (Pic{"...O", ".OYB"}));
    EXPECT_EQ(plain.board().gameState.collectedBlocks[0], 1);
}

TEST(BoardMatches, TheSecondFourthAndSixthCascadeArePraisedOnTheOwnBoardOnly) {
    for (bool own : {true, false}) {
        BoardRig rig(LevelOf({"...", "...", "..."}), {.isLocal = own});
        engine::Device::Scope scope(*rig.device);
        // Gravity is not run in this test, so row 0 is empty after each pass and three new reds
        // give the next match. A match of three leaves no special behind that could change the
        // passes after it.
        auto line = [&] {
            for (int x = 0; x < 3; ++x) rig.Put(x, 0, 'R');
        };
        line();
        // The pass with true opens the chain and the seven with false count as its cascades.
        // Praise is expected at 2, 4 and 6; the seventh pass must not add a fourth entry.
        ASSERT_TRUE(rig.board().HandleMatches(true));
        for (int cascade = 1; cascade <= 7; ++cascade) {
            line();
            ASSERT_TRUE(rig.board().HandleMatches(false));
        }
        if (own) {
            EXPECT_EQ(rig.scene().compliments, (std::vector<ComplimentType>{ComplimentType::Good, ComplimentType::Super,
                                                                            ComplimentType::Yummy}));
        } else {
            EXPECT_TRUE(rig.scene().compliments.empty());
            // On another player's board the count itself stays at 0 after seven cascades, not just
            // the praise.
            EXPECT_EQ(rig.board().consecutiveCascades, 0);
        }
    }
}

// Each hit on a cell peels one layer.
TEST(BoardMatches, EachHitPeelsOneLayer) {
    // afterEachHit holds the element of the cell after the first hit, the second and so on, and
    // its length sets how many hits are made. Ice has two entries: its second hit meets a cell
    // with no layer left, which must stay at None.
    struct Case {
        const char* name;
        char layer;
        std::vector<ElementType> afterEachHit;
    };
    const Case cases[] = {
        {"syrup 2", '2', {ElementType::Syrup1, ElementType::None}},
        {"syrup 1", '1', {ElementType::None}},
        {"honey", 'h', {ElementType::None}},
        {"ice", 'i', {ElementType::None, ElementType::None}},
    };
    for (const Case& c : cases) {
        BoardRig rig(LevelOf({"R"}, {std::string(1, c.layer)}));
        engine::Device::Scope scope(*rig.device);
        for (std::size_t hit = 0; hit < c.afterEachHit.size(); ++hit) {
            // The tile may be gone after the previous hit or may have outlasted it. A new candy is
            // put in only when the cell is empty, so each round has a tile to explode and no cell
            // gets two.
            kit::match3::Tile* t = rig.board().GetTile(0, 0);
            if (!t) t = rig.Put(0, 0, 'R');
            rig.board().ExplodeTile(t, false);
            EXPECT_EQ(rig.board().level.tiles[0].elementType, c.afterEachHit[hit]) << c.name << " hit " << hit;
        }
        const ElementType left = c.afterEachHit.back();
        // The element type in the level and the object held for it are separate state, so both are
        // checked. Each list above ends in None, so all four arrays must hold null for this cell.
        EXPECT_EQ(rig.board().syrups1[0] != nullptr, left == ElementType::Syrup1) << c.name;
        EXPECT_EQ(rig.board().syrups2[0], nullptr) << c.name;
        EXPECT_EQ(rig.board().honeys[0], nullptr) << c.name;
        EXPECT_EQ(rig.board().ices[0], nullptr) << c.name;
    }
    // Counted and scored by the layer that went: syrup 2 first, then syrup 1.
    BoardRig rig(LevelOf({"R"}, {"2"}));
    engine::Device::Scope scope(*rig.device);
    rig.board().ExplodeTile(rig.board().GetTile(0, 0), false);
    rig.board().ExplodeTile(rig.Put(0, 0, 'R'), false);
    EXPECT_EQ(rig.board().gameState.collectedElements[static_cast<int>(ElementType::Syrup2)], 1);
    EXPECT_EQ(rig.board().gameState.collectedElements[static_cast<int>(ElementType::Syrup1)], 1);
}

// One column falls and refills: pictures top to bottom, '?' any candy.
TEST(BoardMatches, TilesFallThroughHolesAndStopAtBlocksAndTheRefillStopsAtTheFirstBlock) {
    struct Case {
        const char* name;
        std::string column;
        std::string after;
    };
    // In "..CR." the R drops to the bottom and the two cells above the block are refilled, but the
    // cell the R left stays empty because new tiles do not pass the block. In "R#." the R skips
    // the hole and lands in row 2, and the refill takes row 0. With a block in row 0 nothing can
    // enter the column at all.
    const Case cases[] = {
        {"refill above a block only", "..CR.", "??C.R"},
        {"through a hole", "R#.", "?#R"},
        {"through two holes", "G##.", "?##G"},
        {"a block in the top cell", "C.R.", "C..R"},
        {"blocks do not fall", ".M.", "?M."},
    };
    for (const Case& c : cases) {
        Pic picture;
        for (char ch : c.column) picture.push_back(std::string(1, ch));
        BoardRig rig(LevelOf(picture));
        engine::Device::Scope scope(*rig.device);
        rig.board().ApplyGravityInternal();
        // The picture is one cell wide, so joining its rows gives a string whose index is the row
        // number.
        std::string after;
        for (const auto& row : rig.Picture()) after += row;
        for (std::size_t i = 0; i < after.size(); ++i) {
            // The colour of a refilled candy depends on the draw. It only has to be one of the six
            // plain letters, which also rules out an empty cell, a block or a special.
            if (c.after[i] == '?') {
                EXPECT_NE(std::string("RBGOPY").find(after[i]), std::string::npos) << c.name << " row " << i;
            } else {
                EXPECT_EQ(after[i], c.after[i]) << c.name << " row " << i;
            }
        }
        // The cells the tiles fell to are theirs at once.
        for (auto* t : rig.board().tiles) {
            if (t) {
                EXPECT_EQ(rig.board().GetTile(t->x, t->y), t) << c.name;
            }
        }
    }
}

TEST(BoardMatches, CollectablesLeaveFromTheBottomOrAboveUnbreakableBlocks) {
    struct Case {
        const char* name;
        Pic picture;
        bool leaves;
    };
    // In the second case the fruit has U, an empty cell and U below it down to the last row, and
    // it leaves from row 0 without falling. Over a candy or a marshmallow it has to wait, since
    // those can still be cleared and let it come down.
    const Case cases[] = {
        {"on the bottom row", {"R", "c"}, true},
        {"above unbreakable blocks and empty cells", {"w", "U", ".", "U"}, true},
        {"above a candy", {"c", "R"}, false},
        {"above a marshmallow", {"c", "M"}, false},
    };
    for (const Case& c : cases) {
        BoardRig rig(LevelOf(c.picture));
        engine::Device::Scope scope(*rig.device);
        EXPECT_EQ(rig.board().CheckCollectables(), c.leaves) << c.name;
        int fruit = 0;
        for (auto* t : rig.board().tiles) fruit += kit::match3::IsCollectable(t) ? 1 : 0;
        EXPECT_EQ(fruit, c.leaves ? 0 : 1) << c.name;
        const auto& counts = rig.board().gameState.collectedCollectables;
        // The cases use two kinds of fruit, each with its own counter, so the sum is checked.
        EXPECT_EQ(counts[0] + counts[1], c.leaves ? 1 : 0) << c.name;
    }
    // A whole move: the cherry comes down to the bottom and leaves at the end of the gravity task.
    BoardRig rig(LevelOf({"GcB", "YRY", "BRG", "YGR"}));
    // The R at (2, 3) moves left under the two reds of column 1. Rows 1 to 3 of that column clear
    // and the cherry falls from row 0 to row 3.
    ASSERT_TRUE(rig.sim->Play({2, 3, 1, 3}));
    ASSERT_TRUE(rig.sim->Settle());
    EXPECT_EQ(rig.board().gameState.collectedCollectables[0], 1);
    for (auto* t : rig.board().tiles) EXPECT_FALSE(kit::match3::IsCollectable(t));
}

// While explodedChocolate is set, a call changes nothing. Once it is cleared, the chocolate at (1,
// 0) takes the R on its left, and the one at (1, 1) does not grow in the same call. The test sets
// the flag by hand, so it does not depend on when the board resets it.
TEST(BoardMatches, OnlyTheFirstChocolateGrowsAndOnlyWhenNoneWasDestroyed) {
    BoardRig rig(LevelOf({"RCB", "GCY", "BOP"}));
    engine::Device::Scope scope(*rig.device);
    rig.board().explodedChocolate = true;
    rig.board().ExpandChocolate();
    EXPECT_EQ(rig.Picture(), (Pic{"RCB", "GCY", "BOP"}));
    rig.board().explodedChocolate = false;
    rig.board().ExpandChocolate();
    EXPECT_EQ(rig.Picture(), (Pic{"CCB", "GCY", "BOP"}));
    rig.board().ExpandChocolate();
    // The first chocolate in cell order now has no free left neighbour; its right one is a block,
    // so it grows down.
    EXPECT_EQ(rig.Picture(), (Pic{"CCB", "CCY", "BOP"}));
}

TEST(BoardMatches, TheSameCountersRefillTheSameTilesOnTwoDevices) {
    // Ten cells are empty, and three cherries are wanted at a chance of 30. The refill therefore
    // decides both between fruit and candy and between colours, and the two boards have to agree
    // on each.
    Level level = LevelOf({"....", "....", "R..G", "BGRY"});
    level.goals = {kit::match3::Goal{
        kit::match3::Goal::Kind::CollectCollectable, 0, 3, {}, {}, {}, kit::match3::CollectableType::Cherry}};
    level.collectableChance = 30;
    BoardRig first(level, {.playerId = 2});
    BoardRig second(level, {.playerId = 2}, 1.0 / 30.0);
    {
        // Draws of this device alone do not change a refill.
        engine::Random::Of(*second.device).InitState(777);
    }
    for (BoardRig* rig : {&first, &second}) {
        engine::Device::Scope scope(*rig->device);
        rig->board().ApplyGravityInternal();
    }
    EXPECT_EQ(first.Picture(), second.Picture());
    EXPECT_EQ(first.sim->Text(), second.sim->Text());
}

}  // namespace
}  // namespace brixel_test

namespace brixel_test {
namespace {

// Two special tiles swapped onto each other: what the combo leaves, right after it resolved (and
// before anything falls). 'x' marks a cell that must be empty.
TEST(BoardCombos, SpecialPairsResolveTheirComboWithoutAMatch) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        BoardSimulation::Move move;
        std::vector<std::string> after;  // '?' any
        int candiesExploded;
    };
    // In the first case the striped candy from (2, 1) lands on (1, 1), so row 1 and column 1 go: 5
    // + 4 cells with one shared, 8 candies. Two wrapped candies centred on (2, 1) reach x 0 to 4
    // and y -1 to 3; the board cuts off row -1, which leaves 5 times 4, or 20.
    const Case cases[] = {
        {"two striped: the row and the column of the moved one",
         {"BGYOP", "GHVGB", "OYBPY", "BPOGO"},
         {2, 1, 1, 1},
         {"?x???", "xxxxx", "?x???", "?x???"},
         8},
        {"bomb and candy: every candy of its colour",
         {"BGYBP", "GB*OB", "OYBPY", "BPOGB"},
         {2, 1, 1, 1},
         {"xGYxP", "GxxOx", "OYxPY", "xPOGx"},
         7},
        {"two bombs: everything", {"BG*", "GY*", "OYB"}, {2, 0, 2, 1}, {"xxx", "xxx", "xxx"}, 7},
        {"two wrapped: the five by five around the moved one",
         {"BGYOPB", "GOWWYG", "OYBPYO", "BPOGOB"},
         {3, 1, 2, 1},
         {"xxxxx?", "xxxxx?", "xxxxx?", "xxxxx?"},
         20},
    };
    for (const Case& c : cases) {
        BoardRig rig(LevelOf(c.picture));
        // The pair makes no match: it is not a listed swap, and resolves all the same.
        ASSERT_TRUE(rig.sim->Play(c.move)) << c.name;
        {
            engine::Device::Scope scope(*rig.device);
            while (rig.board().currentlySwapping) rig.device->Step();
        }
        const auto picture = rig.Picture();
        for (std::size_t y = 0; y < c.after.size(); ++y) {
            for (std::size_t x = 0; x < c.after[y].size(); ++x) {
                const char want = c.after[y][x];
                if (want == 'x') {
                    EXPECT_EQ(picture[y][x], '.') << c.name << " at " << x << "," << y;
                } else if (want != '?') {
                    EXPECT_EQ(picture[y][x], want) << c.name << " at " << x << "," << y;
                }
            }
        }
        int exploded = 0;
        // Bombs are not counted as candies: two bombs empty nine cells but add 7, and the bomb
        // swapped with a blue empties eight and adds the 7 blues.
        for (int n : rig.board().gameState.collectedCandies) exploded += n;
        EXPECT_EQ(exploded, c.candiesExploded) << c.name;
    }
}

TEST(BoardCombos, ABombWithAStripedCandyStripesItsColourAndSetsThemOffLater) {
    BoardRig rig(LevelOf({"RGYRP", "GB*OY", "OYHPY", "RPOGO"}));
    // The striped candy moves up to (2, 1) and the bomb down to (2, 2), the cell that is empty
    // once the combo has resolved.
    ASSERT_TRUE(rig.sim->Play({2, 2, 2, 1}));
    engine::Device::Scope scope(*rig.device);
    while (rig.board().currentlySwapping) rig.device->Step();
    // Every red candy is now striped and waits; the board takes no move meanwhile.
    EXPECT_EQ(rig.At(0, 0), 'H');
    EXPECT_EQ(rig.At(3, 0), 'V');
    EXPECT_EQ(rig.At(0, 3), 'V');
    EXPECT_EQ(rig.At(2, 1), 'H');
    EXPECT_EQ(rig.At(2, 2), '.');
    EXPECT_TRUE(rig.board().inputLocked);
    // currentlySwapping is already false here, so the end of the swap does not mean that the board
    // is at rest. IsQuiet has to take the waiting candies into account.
    EXPECT_FALSE(rig.board().IsQuiet());
    ASSERT_TRUE(rig.sim->Settle());
    // The three reds of the picture and the moved striped candy make four. Candies that fall in
    // afterwards can add more, so this is a lower bound.
    EXPECT_GE(rig.board().gameState.collectedCandies[static_cast<int>(CandyColor::Red)], 4);
}

}  // namespace
}  // namespace brixel_test
