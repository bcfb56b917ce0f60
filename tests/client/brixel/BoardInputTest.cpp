/*
 * Drives boards by pointer drags and by replayed moves, then checks which moves are reported and
 * what the board looks like afterwards; the later tests cover the reshuffle, the hint and the game
 * clock. InputRig starts a board and records each move it announces through OnMoveMade. A drag
 * between neighbours that makes no match is still announced and animates back, while a drag that
 * is not allowed at all announces nothing. Replays go through Play on the simulation, which
 * returns false for cells that are not side neighbours.
 */
#include <gtest/gtest.h>

#include "client/brixel/BoardFixture.h"
#include "engine/random/Random.h"
#include "engine/ui/EventSystem.h"
#include "kits/match3/SoundPlayer.h"

namespace brixel_test {
namespace {

using Pic = std::vector<std::string>;
using Move = GameBoard::MoveMade;

// Its callback holds this, so a rig must stay where it was built and not be copied or moved.
struct InputRig : BoardRig {
    explicit InputRig(const Level& level) : BoardRig(level, {.camera = true}) {
        board().currentLimit = 60;
        sim->Start();
        subscription = board().OnMoveMade.Add([this](const Move& m) { moves.push_back(m); });
    }
    // Presses on one cell, drags onto another and lets go, a frame each.
    void Drag(int x, int y, int x2, int y2) {
        // Each pointer event gets a frame of its own, so that press, drag and release are handled
        // one after the other.
        engine::Device::Scope scope(*device);
        auto& events = engine::ui::EventSystem::Of(*device);
        events.PointerDown(sim->ScreenPoint(x, y));
        device->Step();
        events.PointerMove(sim->ScreenPoint(x2, y2));
        device->Step();
        events.PointerUp();
        device->Step();
    }
    std::vector<Move> moves;
    // Declared after moves, so it is destroyed first and the callback is gone before the list it
    // fills.
    engine::Subscription subscription;
};

// Leaves the time out, which tests check on its own. Player 0 is the local player of a rig with
// default options.
bool Same(const Move& m, int x, int y, int x2, int y2) {
    return m.xFrom == x && m.yFrom == y && m.xTo == x2 && m.yTo == y2 && m.player == 0;
}

const Pic kBoard{"BYGYB", "GRBRR", "YBYGY"};

TEST(BoardInput, ValidAndRefusedSwapsSendTheirMoves) {
    InputRig valid(LevelOf(kBoard));
    // Row 1 turns from "GRBRR" into "GBRRR", which makes the three reds counted below.
    valid.Drag(1, 1, 2, 1);
    ASSERT_EQ(valid.moves.size(), 1u);
    EXPECT_TRUE(Same(valid.moves[0], 1, 1, 2, 1));
    // The move carries the limit at that moment. Only a few frames have passed, less than a whole
    // second, so it is still 60.
    EXPECT_EQ(valid.moves[0].time, 60);
    ASSERT_TRUE(valid.sim->Settle());
    EXPECT_EQ(valid.board().gameState.collectedCandies[static_cast<int>(CandyColor::Red)], 3);

    InputRig refused(LevelOf(kBoard));
    // Row 0 would become "YBGYB", and neither column gains a match, so the candies have to go
    // back.
    refused.Drag(0, 0, 1, 0);
    ASSERT_EQ(refused.moves.size(), 1u);
    // Nothing moved, so the cells arrive the other way round.
    EXPECT_TRUE(Same(refused.moves[0], 1, 0, 0, 0));
    // Three frames after the press the candies are still on their way, so the picture is compared
    // only once the board has settled.
    EXPECT_TRUE(refused.board().currentlySwapping);
    ASSERT_TRUE(refused.sim->Settle());
    EXPECT_EQ(refused.Picture(), kBoard);
    EXPECT_EQ(kit::match3::SoundPlayer::Of(*refused.device).PlayCount("Error"), 1);

    // The refused move replayed on another device animates out and back and changes nothing.
    BoardRig replay(LevelOf(kBoard), {.isLocal = false});
    // These are the cells in the order in which the refused drag reported them.
    ASSERT_TRUE(replay.sim->Play({1, 0, 0, 0}));
    ASSERT_TRUE(replay.sim->Settle());
    EXPECT_EQ(replay.Picture(), kBoard);
}

TEST(BoardInput, DragsThatNoPlayerMayMakeDoNothing) {
    struct Case {
        const char* name;
        Pic picture;
        std::vector<std::string> layers;
        int x, y, x2, y2;
    };
    const Pic blocked{"BYGYB", "GRBRR", "UBYGY"};
    // Both ice cases use the swap from (1, 1) to (2, 1), which is valid without ice, so only the
    // layer can be what stops it. The block cases pair the unbreakable block at (0, 2) with the
    // green candy above it.
    const Case cases[] = {
        {"diagonal", kBoard, {}, 0, 0, 1, 1},
        {"two cells away", kBoard, {}, 0, 1, 2, 1},
        {"from an iced cell", kBoard, {".....", ".i...", "....."}, 1, 1, 2, 1},
        {"onto an iced cell", kBoard, {".....", "..i..", "....."}, 1, 1, 2, 1},
        {"of a block", blocked, {}, 0, 2, 0, 1},
        {"onto a block", blocked, {}, 0, 1, 0, 2},
    };
    for (const Case& c : cases) {
        InputRig rig(LevelOf(c.picture, c.layers));
        rig.Drag(c.x, c.y, c.x2, c.y2);
        EXPECT_TRUE(rig.moves.empty()) << c.name;
        EXPECT_FALSE(rig.board().currentlySwapping) << c.name;
        EXPECT_EQ(rig.Picture(), c.picture) << c.name;
    }
}

TEST(BoardInput, AReplayedMoveMustJoinTwoSideNeighboursOfTheBoard) {
    BoardRig rig(LevelOf(kBoard), {.isLocal = false});
    // In order: a diagonal, two cells apart, off the left edge, past the last column (x 4 on a
    // board 5 wide), and a cell with itself.
    const BoardSimulation::Move refused[] = {{0, 0, 1, 1}, {0, 0, 2, 0}, {-1, 0, 0, 0}, {4, 2, 5, 2}, {0, 0, 0, 0}};
    for (const auto& move : refused) {
        EXPECT_FALSE(rig.sim->Play(move)) << move.xFrom << "," << move.yFrom << " " << move.xTo << "," << move.yTo;
        // A refused move must not leave a swap under way, as the next one is played on the same
        // board.
        EXPECT_FALSE(rig.board().currentlySwapping);
    }
    EXPECT_EQ(rig.Picture(), kBoard);
    EXPECT_TRUE(rig.device->Log().Contains(engine::LogLevel::Error, "not two side neighbours"));
}

TEST(BoardInput, AStuckBoardReshufflesItsPlainCandiesAndKeepsTheRest) {
    const Pic stuck{"HGBc", "OWPG", "BYUO"};
    // Red is left out of the colours. The striped and the wrapped candy are the only reds, so a
    // reshuffled candy can never match them, and any red among the plain cells afterwards is an
    // error.
    BoardRig rig(LevelOf(
        stuck, {}, {CandyColor::Green, CandyColor::Blue, CandyColor::Orange, CandyColor::Purple, CandyColor::Yellow}));
    ASSERT_TRUE(rig.board().possibleSwaps.empty());
    rig.board().currentLimit = 60;
    rig.sim->Start();
    engine::Device::Scope scope(*rig.device);
    // 480 frames, 8 seconds at the rig's step of 1/60, for the board to notice that it is stuck,
    // show the popup and reshuffle.
    for (int i = 0; i < 60 * 8; ++i) rig.device->Step();
    EXPECT_TRUE(rig.scene().popups.IsOpen("Popups/RegenLevelPopup"));
    const Pic after = rig.Picture();
    EXPECT_NE(after, stuck);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            const char was = stuck[y][x];
            if (std::string("HWcU").find(was) != std::string::npos) {
                EXPECT_EQ(after[y][x], was) << x << "," << y;
            } else {
                // A plain cell may keep its colour by chance, so only its being one of the five
                // allowed colours is checked.
                EXPECT_NE(std::string("GBOPY").find(after[y][x]), std::string::npos) << x << "," << y;
            }
        }
    }
}

TEST(BoardInput, TheHintShowsTheTilesOfTheMatchASwapWouldMake) {
    // One swap only: the red at (0, 1) up into row 0 beside the two reds.
    BoardRig rig(LevelOf({"BRR", "RGB", "GBY"}));
    // With a single swap to choose from, the random pick can have only one result.
    ASSERT_EQ(rig.board().possibleSwaps.size(), 1u);
    engine::Device::Scope scope(*rig.device);
    rig.board().HighlightRandomMatch();
    const auto& hint = rig.board().suggestedMatch;
    ASSERT_EQ(hint.size(), 3u);
    // The moving red is listed where it stands now, followed by the two it would join. The blue at
    // (0, 0), which would make way for it, is not part of the hint.
    EXPECT_EQ(hint[0], rig.board().GetTile(0, 1));
    EXPECT_EQ(hint[1], rig.board().GetTile(1, 0));
    EXPECT_EQ(hint[2], rig.board().GetTile(2, 0));
    // The scan put both tiles back.
    EXPECT_EQ(rig.Picture(), (Pic{"BRR", "RGB", "GBY"}));
    rig.board().ClearSuggestedMatch();
    EXPECT_TRUE(rig.board().suggestedMatch.empty());
}

TEST(BoardInput, TheHintPointsAtABombBesideACandyInsteadOfReshuffling) {
    BoardRig rig(LevelOf({"*GB", "OYP"}));
    // A colour bomb's swap is not in this list, so an empty list alone does not mean that the
    // board is stuck.
    ASSERT_TRUE(rig.board().possibleSwaps.empty());
    engine::Device::Scope scope(*rig.device);
    rig.board().HighlightRandomMatch();
    ASSERT_EQ(rig.board().suggestedMatch.size(), 2u);
    EXPECT_EQ(rig.board().suggestedMatch[0], rig.board().GetTile(0, 0));
    EXPECT_EQ(rig.board().suggestedMatch[1], rig.board().GetTile(1, 0));
    EXPECT_FALSE(rig.scene().popups.IsOpen("Popups/RegenLevelPopup"));
}

TEST(BoardClock, TheLimitTextShowsWholeMinutesAndSeconds) {
    BoardRig rig(LevelOf({"RGB"}));
    // Minutes are not carried into hours: 3700 is 61 * 60 + 40, and 6000 gives three digits of
    // minutes. Below zero the text stays at 00:00.
    const std::pair<int, const char*> cases[] = {{90, "01:30"}, {3700, "61:40"}, {59, "00:59"},
                                                 {0, "00:00"},  {-3, "00:00"},   {6000, "100:00"}};
    for (const auto& [seconds, text] : cases) {
        rig.board().currentLimit = seconds;
        rig.board().UpdateLimitText();
        EXPECT_EQ(rig.board().gameUi->limitText, text) << seconds;
    }
}

TEST(BoardClock, CountsRealSecondsStopsAndGoesOnFromWhatItHas) {
    BoardRig rig(LevelOf({"RGB"}));
    engine::Device::Scope scope(*rig.device);
    auto run = [&](double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 3 seconds are 180 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) rig.device->Step();
    };
    // Scaled time stands still from here on, so the limit can only fall if the clock counts
    // unscaled time.
    rig.device->Time().SetTimeScale(0.0f);
    rig.board().currentLimit = 90;
    rig.sim->Start();
    EXPECT_EQ(rig.board().gameUi->limitText, "01:30");
    run(3.0);
    EXPECT_EQ(rig.board().currentLimit, 87);
    rig.board().EndGame();
    EXPECT_TRUE(rig.board().ended);
    run(5.0);
    EXPECT_EQ(rig.board().currentLimit, 87);
    // Changed while the clock is stopped. Continue must count on from this 20, not from the 87 at
    // which the game ended: two seconds later it is 18.
    rig.board().currentLimit = 20;
    rig.board().Continue();
    run(2.0);
    EXPECT_EQ(rig.board().currentLimit, 18);
    EXPECT_FALSE(rig.scene().finished);
    // A device that stalls past the end moment ends the game at the clock's next step.
    rig.device->Step(100.0);
    rig.device->Step();
    EXPECT_EQ(rig.board().currentLimit, 0);
    rig.device->Step(1.0);
    EXPECT_TRUE(rig.scene().finished);
}

}  // namespace
}  // namespace brixel_test
